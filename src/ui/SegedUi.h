#pragma once

class QLineEdit;
class QTableView;

// The helpers of Seged that need widgets.
namespace Seged {

// Marks `column` as the grid's sort column: every column is drawn on the window background,
// that one on the sort colour (RendezesSzin()). Cells whose model or delegate paints its own
// background keep it. column < 0 clears the mark.
void RendezettOszlop(QTableView* grid, int column);
// A password or masked edit shows '*' for every hidden character, whatever the desktop style would
// use (the echo mode stays the caller's).
void CsillagosJelszo(QLineEdit* edit);
// The column marked by RendezettOszlop, -1 when none.
int RendezettOszlopa(const QTableView* grid);

// Installs the real message boxes, file dialogs and input box and takes the work area of the
// primary screen. main() calls it once the QApplication exists.
void UiTelepit();

} // namespace Seged
