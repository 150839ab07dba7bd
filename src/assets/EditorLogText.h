// The log memo of a master-data save: the tag "【增加】" or "【修改】", then
// for every logged field of the page one blank, the caption of its label
// without blanks, ":" and the field's text as shown. Used by every page of
// the master-data editor (catalogue, departments, employees).
#pragma once
#include <QList>
#include <QString>

class QLabel;
class QWidget;

struct LogPair {
    QString caption;   // the label's caption as shown ("备    注")
    QString value;     // the field's text as shown, untouched
};

// the memo: the tag alone when there are no pairs
QString EditorLogText(bool add, const QList<LogPair>& pairs);

// the text a field shows: a line or text box's text, a combo box's shown
// text, a date box's date in the short date form ("" for other widgets)
QString LogFieldText(const QWidget* field);
// a pair read from a label and its field at this moment
LogPair LogPairOf(const QLabel* label, const QWidget* field);
