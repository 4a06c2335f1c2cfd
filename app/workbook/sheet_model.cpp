#include "app/workbook/sheet_model.h"

namespace quorvel::workbook {

std::u16string cellName(int column, int row) {
    std::u16string letters;
    for (int rest = column + 1; rest > 0; rest = (rest - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char16_t>(u'A' + (rest - 1) % 26));
    }
    std::u16string digits;
    for (int rest = row + 1; rest > 0; rest /= 10) {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + rest % 10));
    }
    return letters + digits;
}

} // namespace quorvel::workbook
