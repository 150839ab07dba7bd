// The keys of a number box: the one rule of every box in which a number is
// typed key by key. A digit always joins the text; a "." joins it while the
// numbers of the box have decimals and the text it makes holds no other
// "."; a "-" joins it while the numbers have a sign, it lands at the start
// and the text it makes holds no other "-". Every other character is
// dropped. A key typed over a selection replaces the selection, so it is
// judged by the text it makes without it: Tab selects "3.50", and ".5"
// typed then makes ".5". Shortcuts, editing keys and pasted text pass (the
// box's check reads what they leave).
#pragma once
#include <QString>

#include <optional>

class QLineEdit;

// what the numbers of a box hold beyond digits
enum class NumberKeys {
    Whole,      // digits only (a quantity)
    Decimals,   // digits and one "." (a price, an amount)
    Signed      // digits, one "." and a "-" at the start
};

// whether the character typed over text[start, start + length) (the
// selection, or the caret alone when length is 0) joins the box's text
bool NumberKeyAdmitted(const QString& text, int start, int length, QChar key, NumberKeys keys);
// the box drops every typed character that the rule does not admit
void FilterNumberKeys(QLineEdit* box, NumberKeys keys = NumberKeys::Signed);
// the box holds no text but digits (Whole), or digits with one "."
// (Decimals), typed or pasted: an asset's quantity and price
void AcceptNumberTextOnly(QLineEdit* box, NumberKeys keys);
// the numbers the box takes by one of the two above; nullopt for a box that
// takes every key
std::optional<NumberKeys> NumberKeysOf(const QLineEdit* box);
