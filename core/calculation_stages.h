#pragma once

// The three stages of RunCalculation and the cell access they share.

#include "decimal_text.h"
#include "extended_math.h"
#include "glass_check.h"
#include "results_table.h"
#include "run_extended.h"

namespace quorvel {

// Inputs 1-12, in conversion order, each rounded to a double.
struct TTankDimensions {
    double a, b, h, t, hg, ha, heat, light, filters, gamawater, gamagrund, gamaglass;
};

// Inputs 13-15, converted after the table is written.
struct TGlassStrength {
    double bstress, E, sf;
};

// Writes NumberToText of the value rounded to a double; EOverflow beyond the double range.
// Inline, as a run writes 30 cells and reads 16 back.
inline void WriteNumber(TResultsTable& table, int column, int row, RunExtended value) {
    char16_t text[kNumberTextCapacity];
    table.SetCell(column, row, {text, NumberToText(value.ToDouble(), text)});
}

// TextToNumber of a cell this run has written, not rounded to a double.
inline RunExtended ReadNumber(const TResultsTable& table, int column, int row) {
    return TextToNumber(table.GetCell(column, row));
}

void WritePanelSchedule(const TTankDimensions& tank, TResultsTable& table);
void WriteVolumesAndRatings(const TTankDimensions& tank, TResultsTable& table);
void WriteStrengthCheck(const TTankDimensions& tank, const TGlassStrength& glass,
                        TGlassCheck& check, const MathErrorReport& report);

} // namespace quorvel
