#pragma once
// What the drawing-file tests share: hand-made DXF text, the sample drawings, and databases read
// from and written to files.
//
// The sample drawings and the checking programs are an optional corpus beside the repository
// (../shared) or in the folder $GRIVET_SAMPLES names; the tests that need it skip without it.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "db/AcDbDatabase.h"
#include "support/OutsideTools.h"

// Empty when the sample drawings are there, else why they are not.
std::string samplesMissing();
#define SKIP_WITHOUT_SAMPLES()                                                                  \
  do {                                                                                          \
    if (std::string missing = samplesMissing(); !missing.empty())                               \
      GTEST_SKIP() << missing;                                                                  \
  } while (false)

// DXF text made by hand: tags as files have them (code right-aligned), a section around some.
std::string dxfTags(std::initializer_list<std::pair<int, std::string>> tags);
std::string dxfSection(const char* name, const std::string& body);

// Every sample drawing, small ones first; without the samples one empty path, for a test that
// skips and says why.
std::vector<std::filesystem::path> sampleDrawings();

// A database read from the file; the test fails when it cannot be read.
std::unique_ptr<AcDbDatabase> readDrawing(const std::filesystem::path& path, int shareMode = 0x40);
// The file's text after saving the database there.
std::string saveDrawing(AcDbDatabase& db, const std::filesystem::path& path);
