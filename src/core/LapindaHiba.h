#pragma once

#include <QString>
#include <stdexcept>

class QSqlError;

// The program's exception. Database failures carry the server's (or client library's) error
// number in parentheses at the end of the message, e.g. "... (1064)" or "... (2013)": the error
// handler recognises known failures by that fragment.
class LapindaHiba : public std::runtime_error {
public:
    explicit LapindaHiba(const QString& message, int hibaszam = 0);

    // Builds the exception for a failed statement; the SQL text is deliberately left out of the
    // message (it may hold passwords, and the message ends up in the log and in error reports).
    static LapindaHiba sqlbol(const QSqlError& error);

    QString message() const { return QString::fromUtf8(what()); }
    // The server's error number, 0 when the failure did not come from the database.
    int hibaszam() const { return m_hibaszam; }
    // The program's own explanation for the operator (made here with a Hungarian text and no
    // error number), not a failure reported by the database or the driver.
    bool sajatUzenet() const { return m_hibaszam == 0 && !m_adatbazisbol; }

private:
    int m_hibaszam;
    bool m_adatbazisbol = false;
};
