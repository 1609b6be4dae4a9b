// A TrueType face cut down to the glyphs a document draws, for embedding, numbered in the order
// the document first drew them. Needs only the face's tables, as a reader of them hands them
// over.
#pragma once

#include <QByteArray>
#include <functional>
#include <vector>

// One table of the face by its tag ("glyf"); empty when the face has none.
using FontTables = std::function<QByteArray(const char* tag)>;

// The face's measures that a document names beside its glyphs.
struct FaceMetrics {
    int unitsPerEm = 1000;
    int glyphCount = 0;
    int ascent = 0, descent = 0;                // font units, descent below zero
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0; // the bounding box of every glyph
    QByteArray postScriptName;                  // empty when the face names none
};

// The measures, or nothing (glyphCount 0) when the face is not a TrueType face with outlines.
FaceMetrics ReadFaceMetrics(const FontTables& tables);
// Each glyph's advance in font units, by glyph number.
std::vector<int> ReadAdvances(const FontTables& tables, int glyphCount);
// A TrueType file whose glyph n is the face's glyph `glyphs[n]` (glyph 0 first, as every face
// has it), followed by the glyphs they are built of, with the hinting programs they may call;
// empty when the face's outlines cannot be read.
QByteArray SubsetTrueType(const FontTables& tables, const std::vector<unsigned>& glyphs);
