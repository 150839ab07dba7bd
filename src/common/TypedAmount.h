// Amounts as a clerk types them into a box that the program stores: read,
// held to what the program writes (Money::kMostStoredUnits), and multiplied
// (数量 × 单价). Every save of an amount, typed, pasted or worked out, goes
// through here, so that every window refuses the same amounts with the same
// words; reading and showing what an account set holds does not.
#pragma once
#include "Money.h"

#include <QString>
#include <QStringList>
#include <optional>

// a typed amount as it is stored: the typed number (as NumericMoney reads
// it, to four decimals) within what the program writes; nullopt when the
// text is no number or the amount is beyond it
std::optional<Money> StoredMoney(const QString& typed);
// a typed number whose amount is beyond what the program writes (a text that
// is no number is not)
bool BeyondStored(const QString& typed);
// the refusal of an amount beyond what the program writes: the amount's
// caption and "超出范围" ("支出金额超出范围")
QString BeyondText(const QString& caption);

// The product of typed factors: each a typed number read whole ("1,000"
// counts 1000), else the number at its start ("12a" counts 12, an empty
// text 0), multiplied exactly.
struct TypedProduct {
    // the exact product in plain figures, without trailing zeros or a point
    // they leave alone ("0.99999", "7.5", "120")
    QString plain;
    // the product as an amount column keeps it (to 1/10000, halves away from
    // zero); none when it is beyond what the program writes, which refuses
    // the save with BeyondText of the amount's caption
    std::optional<Money> amount;
    // the product as an amount box shows it ("0.00"), whatever its size
    QString shown;
};
TypedProduct MultiplyTyped(const QStringList& factors);
