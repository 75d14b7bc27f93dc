// Records this program's own fsync and rename calls, in their order, from every thread: a
// test program linked with the recorder (and exporting its symbols) stands in front of the C
// library's. Events read "fsync PATH" (the path the descriptor was opened on) and
// "rename PATH" (the new name).
#pragma once

#include <string>
#include <vector>

namespace fotivo::test {

std::vector<std::string> flushevents();
void clearflushevents();
// The position of the first event equal to event at or after from, or the number of events.
long flushposition(const std::string& event, long from = 0);

}  // namespace fotivo::test
