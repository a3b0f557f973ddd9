#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace lf {

// A fresh data folder per test under the system's temp folder, removed afterwards.
class SdkTempDir : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("lf_sdk_" + std::string(info->test_suite_name()) + "_" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        Log::SetEchoToStderr(true);
    }
    std::string Write(const std::string& name, const std::string& text) {
        const auto p = dir / name;
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    std::vector<std::string> ReadLines(const std::string& name) {
        std::vector<std::string> lines;
        std::ifstream in(dir / name);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }

    std::filesystem::path dir;
};

}  // namespace lf
