// The numbers of the PostgreSQL server's built-in types that parameters are
// sent as and columns are read by. They are fixed in the server's catalogue
// and the same in every version, so one list serves every reader.
#pragma once

namespace tevo::pg {

inline constexpr unsigned kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kOid = 26,
                          kFloat4 = 700, kFloat8 = 701, kNumeric = 1700;

} // namespace tevo::pg
