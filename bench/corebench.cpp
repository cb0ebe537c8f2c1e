// Times and exercises the core's load and write of the item lists on a
// save state the bench script builds.
//
//   corebench time PATH LOADS WRITES   median load and write time in microseconds
//   corebench load PATH                one load
//   corebench write FROM PATH [money]  loads the lists from FROM (a copy of PATH),
//                                      then one write into PATH, checked against
//                                      the bytes loaded as Step 2's Next does
//
// The single-operation modes exist for strace: with the lists taken from a
// copy, the traced file sees only the operation being counted.
#include "core/ItemLists.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Lists = core::VectorItemLists;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

template <class Operation>
double medianMicroseconds(int runs, Operation operation)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        operation();
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    return median(times);
}

// The bench's files never change under it: a write that would ask the user
// is a fault of the bench.
void writtenAsLoaded(core::WriteCheck check)
{
    if (check != core::WriteCheck::Written)
        throw std::runtime_error("the file no longer holds the bytes loaded");
}

int usage()
{
    fprintf(stderr, "usage: corebench time PATH LOADS WRITES | load PATH | write FROM PATH [money]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return usage();
    const std::string mode = argv[1];
    try {
        if (mode == "time" && argc == 5) {
            const std::string path = argv[2];
            Lists lists;
            core::LoadedBytes loaded;
            const double load = medianMicroseconds(
                atoi(argv[3]), [&] { core::LoadItemLists(path, lists.view(), {}, &loaded); });
            // The lists just loaded are written back unchanged: the same bytes,
            // every one of them written, each time over a file that still
            // holds what was loaded.
            const double write = medianMicroseconds(atoi(argv[4]), [&] {
                writtenAsLoaded(core::WriteItemListsIfUnchanged(path, lists.view(), false, loaded));
            });
            printf("%d %d %.1f %.1f\n", lists.mainNames.count(), lists.ballNames.count(), load, write);
            return 0;
        }
        if (mode == "load" && argc == 3) {
            Lists lists;
            core::LoadItemLists(argv[2], lists.view());
            printf("%d %d\n", lists.mainNames.count(), lists.ballNames.count());
            return 0;
        }
        if (mode == "write" && (argc == 4 || argc == 5)) {
            Lists lists;
            core::LoadedBytes loaded;
            core::LoadItemLists(argv[2], lists.view(), {}, &loaded);
            const bool money = argc == 5 && strcmp(argv[4], "money") == 0;
            writtenAsLoaded(core::WriteItemListsIfUnchanged(argv[3], lists.view(), money, loaded));
            printf("%d %d\n", lists.mainNames.count(), lists.ballNames.count());
            return 0;
        }
    } catch (const std::exception& error) {
        fprintf(stderr, "corebench: %s\n", error.what());
        return 1;
    }
    return usage();
}
