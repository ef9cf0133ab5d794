// Reading the hand-written DXF fixtures and parsing them into a fresh group.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/dxf_file.h"
#include "model/group.h"
#include "model/zkv_chunks.h"

inline std::vector<uint8_t> DxfFixture(const char* name) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ZkvReadFile(wxString(MARBOLT_FIXTURE_DIR) + "/" + name, bytes)) << name;
    return bytes;
}

inline std::vector<uint8_t> DxfBytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }
