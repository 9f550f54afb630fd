// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ostream>
#include <string>

#include "settings/DescriptorBuffer.h"

namespace orvanta {
namespace {

// "/dev/full" accepts the text into the buffer, so the stream stays good until flush. The write
// fails with ENOSPC there, and Error keeps that errno.
TEST(DescriptorBufferTest, KeepsTheReasonOfTheFirstFailedWrite) {
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    DescriptorBuffer buffer(full);
    std::ostream out(&buffer);
    out << "fits in the buffer";
    EXPECT_TRUE(out.good());
    out.flush();
    EXPECT_FALSE(out.good());
    EXPECT_EQ(buffer.Error(), ENOSPC);
    // FailureReason gives the system's text for the stored error.
    EXPECT_EQ(DescriptorBuffer::FailureReason(out), "No space left on device");
    out.clear();
    // After clear(), the next output fails again at once, even though the stream's state was
    // reset.
    out << std::string(100'000, 'x');
    EXPECT_FALSE(out.good()) << "a failed output takes nothing more";
    ::close(full);
}

}  // namespace
}  // namespace orvanta
