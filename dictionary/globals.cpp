// The shared globals (see globals.h).
#include "dictionary/globals.h"

namespace tevo {

ThreadValue<std::uint8_t> GlobalRequest;
ThreadValue<std::uint8_t> GlobalResponse;
ThreadValue<std::int32_t> VCRRequest;

String<12> CurrentUserId;
String<255> GLImportFilename;
std::int32_t PreviewReports = 0;

} // namespace tevo
