// Money amounts in Chinese capital numerals (大写金额), as written on cheques
// and receipts: 105.5 gives 壹佰零伍元伍角.
#pragma once
#include <QString>

// the capital numeral of a digit 0 to 9 (零 … 玖); "" for any other value
QString DigitCapital(int digit);
// the amount in capital numerals: groups of four digits with 万 and 亿, then
// 元, 角 and 分 (cut below 分, never rounded up to it); 0 gives one blank, a
// negative amount 负 and its absolute value. From 1000000000000 on, and for
// what is no number, the text is empty.
QString MoneyToCapital(double amount);
// the amount a clerk typed, read leniently: blanks anywhere are skipped, an
// optional sign is taken and reading stops at the first character that does
// not continue the number ("12abc" 12, "1,000" 1, "1e5" 1); no number is 0
double ReadTypedAmount(const QString& text);
