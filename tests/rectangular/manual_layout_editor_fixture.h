#ifndef ZARN_TESTS_RECTANGULAR_MANUAL_LAYOUT_EDITOR_FIXTURE_H
#define ZARN_TESTS_RECTANGULAR_MANUAL_LAYOUT_EDITOR_FIXTURE_H

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rectangular/editor/manual_layout_editor.h"
#include "rectangular/model/trim.h"

// A layout as the editor's owner loads and reads it.
struct EditRect
{
    int32_t x1, y1, x2, y2;
    bool operator==(const EditRect& o) const { return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2; }
};

struct EditPiece
{
    EditRect r;
    uint64_t id;
};

struct EditCut
{
    int32_t x1, y1, x2, y2, thickness;
    bool operator==(const EditCut& o) const
    {
        return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2 && thickness == o.thickness;
    }
};

struct EditLayout
{
    int32_t length = 0, width = 0;
    TTrim trim; // the sheet's, loaded and read back with it
    std::vector<EditPiece> pieces;
    std::vector<EditCut> cuts;
    std::vector<EditRect> wastes;
};

std::ostream& operator<<(std::ostream& os, const EditRect& r);
std::ostream& operator<<(std::ostream& os, const EditCut& c);

// Loads the layout the way the layout view does: the sheet with its trims,
// then pieces, wastes and cuts through the setters.
void LoadLayout(TManualLayoutEditor& editor, const EditLayout& layout);
EditLayout ReadLayout(const TManualLayoutEditor& editor);

// Validity of a guillotine layout: pieces and wastes of positive size, every
// piece, waste and cut kerf inside the sheet, no two of them overlapping. With
// full_cover also: their areas add up to the sheet's (nothing lost or doubled).
::testing::AssertionResult IsValidLayout(const EditLayout& layout, bool full_cover);

// Sheet 1000 x 600, kerf 5: a vertical cut at x = 400 through the sheet; left of
// it piece 0 (id 10); right of it a horizontal cut at y = 300, piece 1 (id 11)
// and a waste above it (split by a vertical cut at x = 700), piece 2 (id 12)
// and a waste below it (split by a vertical cut at x = 800).
EditLayout ThreePieceLayout();
// One empty sheet: a single waste covering it.
EditLayout EmptySheet(int32_t length, int32_t width);

bool ContainsWaste(const EditLayout& layout, const EditRect& r);
bool ContainsCut(const EditLayout& layout, const EditCut& c);

// Records the editor's callbacks in the order they come: "done" for
// OnEditDone, "change" for OnChange.
struct CallbackLog
{
    std::vector<std::string> calls;
    void Install(TManualLayoutEditor& editor);
    int Changes() const;
};

// What InsertPiece reports; 9 and -9 mark values it did not write.
struct InsertResult
{
    int32_t split = -9, waste1 = -9, waste2 = -9, cut1 = -9, cut2 = -9;
    uint8_t ok = 9;
};

// InsertPiece with rotated 0.
InsertResult Insert(TManualLayoutEditor& editor, EditRect r, uint8_t direction, uint64_t id = 0);

// An editor with kerf 5 and a callback log installed after loading.
class ManualLayoutEditorTest : public ::testing::Test
{
  protected:
    void Load(const EditLayout& layout)
    {
        editor.set_CutterThickness(5);
        LoadLayout(editor, layout);
        log.Install(editor);
    }
    TManualLayoutEditor editor;
    CallbackLog log;
};

#endif
