#pragma once

// The type words in which the client receives columns.
enum class FieldType {
    Bool,       // read as the number 0 or 1
    SmallInt,
    Int,
    BigInt,
    Id15,       // numeric(15,0): read as an integer
    Money,      // numeric(15,4): exact decimal
    Numeric,    // exact decimal
    Float,
    Text,
    Date,
    Timestamp,
    Other,      // anything else is read as text
};

inline bool isIntegerType(FieldType t)
{
    return t == FieldType::Bool || t == FieldType::SmallInt || t == FieldType::Int
        || t == FieldType::BigInt || t == FieldType::Id15;
}
inline bool isDecimalType(FieldType t) { return t == FieldType::Money || t == FieldType::Numeric; }
