#pragma once

#include <fstream>
#include <string>

namespace orvanta::cli {

// An output file that appears whole or not at all: written under a
// temporary name in the same folder and renamed into place on Commit().
// Dropped without Commit(), it leaves any earlier file untouched.
class AtomicOutputFile {
public:
    // Throws std::runtime_error naming the path and the reason.
    explicit AtomicOutputFile(std::string path);
    ~AtomicOutputFile();
    AtomicOutputFile(const AtomicOutputFile&) = delete;
    AtomicOutputFile& operator=(const AtomicOutputFile&) = delete;

    std::ostream& Stream() { return stream_; }
    void Commit();

private:
    std::string path_;
    std::string tempPath_;
    std::ofstream stream_;
    bool committed_ = false;
};

}  // namespace orvanta::cli
