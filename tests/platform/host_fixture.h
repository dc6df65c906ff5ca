#pragma once
// The host file system over a temporary directory: C: is the directory, D:
// the program's directory "cd" inside it.

#include <gtest/gtest.h>

#include "platform/drive_table.h"
#include "platform/host_file_system.h"
#include "temp_dir.h"

namespace platform_test {

class HostFixture : public ::testing::Test {
  protected:
    TempDir tmp;
    std::filesystem::path program = tmp.Mkdir("cd");
    platform::DriveTable table{{{'C', tmp.path()}, {'D', program}}, 'D', program};
    platform::HostFileSystem files{table};
};

}  // namespace platform_test
