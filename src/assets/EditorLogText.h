// The pairs of a log memo read from a page of the master-data editor: the
// caption of a field's label and the text the field shows at this moment.
// The memo itself is built by PeopleLogText.
#pragma once
#include <QString>
#include <utility>

class QLabel;
class QWidget;

// the text a field shows: a line or text box's text, a combo box's shown
// text, a date box's date in the short date form ("" for other widgets)
QString LogFieldText(const QWidget* field);
// (caption, text) of a label and its field, as PeopleLogText takes them
std::pair<QString, QString> LogPairOf(const QLabel* label, const QWidget* field);
