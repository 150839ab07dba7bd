#pragma once
#include "dialogs/RegisterEditWindow.h"

class QUrl;

// one web address, added or changed; 访问网址 opens the address typed
class frmWeb1 : public RegisterEditWindow {
    Q_OBJECT
public:
    explicit frmWeb1(QWidget* parent = nullptr);

    QPushButton* cmdURL;
    void cmdURL_Click();
};

// the address a typed text opens: the text without its outer blanks as a
// clerk means it (a bare host name is a web address); an invalid QUrl for a
// text of blanks and for a program file on this computer, which is never run
QUrl WebAddressOf(const QString& typed);
