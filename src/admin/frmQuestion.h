#pragma once
#include <QWidget>

class QPlainTextEdit;

// 购买咨询常见问题回答: the read-me file 说明书.txt of the program folder
class frmQuestion : public QWidget {
    Q_OBJECT
public:
    explicit frmQuestion(QWidget* parent = nullptr);

    QPlainTextEdit* txtReadme;

private:
    // opens at the size of the text, bounded by the main window's area
    void fitText();
};

// the text of a read-me file: UTF-8 when it is valid UTF-8, else GB18030
QString ReadmeText(const QByteArray& bytes);
