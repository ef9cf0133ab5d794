// Test entry for the tests that need no display: the toolkit's base library is initialised,
// its assertions fail the test that raised them, and the data directory is the build's.
#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/log.h>

#include "model/data_dir.h"

namespace {
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
    ADD_FAILURE_AT(file.utf8_str(), line) << "toolkit assertion in " << func.utf8_str() << ": "
                                          << cond.utf8_str() << " " << msg.utf8_str();
}
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    wxInitializer init;
    if (!init.IsOk()) return 2;
    wxSetAssertHandler(FailOnAssert);
    delete wxLog::SetActiveTarget(new wxLogStderr);
    DataDir::Set(MARBOLT_BUILD_DIR);
    return RUN_ALL_TESTS();
}
