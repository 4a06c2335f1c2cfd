#include "locale_settings.h"

namespace quorvel {

TFormatSettings LocaleSettings;

} // namespace quorvel
