#pragma once

#include "ui/FormAlap.h"

// The About box: the program's name and version and the maker's contact lines.
class Tfrm_Nevjegy : public FormAlap {
    Q_OBJECT
public:
    explicit Tfrm_Nevjegy(QWidget* parent = nullptr);

    static void Mutat(QWidget* parent);
};
