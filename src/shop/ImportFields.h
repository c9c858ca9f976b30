#pragma once

#include "shop/ImportField.h"

#include <QList>
#include <QStringList>

// The fields a member or product import fills, in the order the import screen lists them, and how
// a file's caption row is matched to them.
namespace ImportFields {
enum class Kind { Members, Products };

// Members: indexes into of(Kind::Members).
enum MemberField {
    Card, Name, Sex, Birthday, Tel, Mobile, Address, Work, Education, LikeColor, Size, Yaowei, Remark,
    Expiry, Stop, Password, Points, Spent, StoredValue, InputDate, MemberFieldCount
};
// Products: indexes into of(Kind::Products).
enum ProductField {
    Code, ProductName, PinYin, PurchasePrice, RetailPrice, WholesalePrice, Origin, ProductRemark, Special,
    ForSale, Category, Brand, Unit, ProductFieldCount
};

const QList<ImportField>& of(Kind kind);
// A caption as it is compared: without spaces, colons and asterisks, in lower case.
QString normalized(const QString& caption);
// For each field of the kind, the column of the caption row that names it, or -1. A column names
// at most one field, the first that it matches.
QList<int> match(Kind kind, const QStringList& captions);
} // namespace ImportFields
