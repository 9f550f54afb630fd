// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "cli/output/StandardDescriptors.h"

namespace orvanta::cli {
namespace {

// In a child, closes the descriptors named, then checks that after start-up
// they are /dev/null and a newly opened file does not take their place.
bool ChildSeesDevNull(const std::vector<int>& closed) {
    const pid_t child = ::fork();
    if (child == 0) {
        for (const int fd : closed) {
            ::close(fd);
        }
        StandardDescriptors::OpenClosedOnDevNull();
        struct stat null {
        }, seen{};
        bool good = ::stat("/dev/null", &null) == 0;
        for (const int fd : closed) {
            good = good && ::fstat(fd, &seen) == 0 && seen.st_rdev == null.st_rdev &&
                   S_ISCHR(seen.st_mode);
        }
        const int next = ::open("/dev/zero", O_RDONLY);
        ::_exit(good && next > STDERR_FILENO ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(StandardDescriptorsTest, ClosedOnesAreOpenedOnDevNull) {
    const std::vector<std::vector<int>> cases = {{0}, {1}, {2}, {1, 2}, {0, 2}, {0, 1, 2}};
    for (const auto& closed : cases) {
        EXPECT_TRUE(ChildSeesDevNull(closed))
            << "closed " << closed.size() << " from " << closed.front();
    }
}

}  // namespace
}  // namespace orvanta::cli
