/*
 * Gives file-writing tests a folder of their own, helpers to write a file and read it back by
 * lines, and a log that is not echoed to stderr while they run.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/core/Log.h"

namespace lf {

// A fresh data folder per test under the system's temp folder, removed with the fixture.
class SdkTempDir : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
    }
    void TearDown() override { Log::SetEchoToStderr(true); }
    // Binary mode keeps line ends exactly as given, and the stream closes before the path is
    // returned. An existing file is replaced.
    std::string Write(const std::string& name, const std::string& text) {
        const auto p = dir / name;
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    // A last line without a newline looks the same as a whole one, and a missing file gives an
    // empty list.
    std::vector<std::string> ReadLines(const std::string& name) {
        std::vector<std::string> lines;
        std::ifstream in(dir / name);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }

    // Must stay above dir, which is initialised from it.
    const TempDir temp{"sdk_test"};
    const std::filesystem::path dir = temp.Path();
};

}  // namespace lf
