#pragma once
// The drawing primitives of the skinned windows. Pictures are copied with a plain source copy
// (no blending, no stretching) at their natural size; texts are drawn in the skin font with a
// transparent background. "dc" is a painter on a window's back buffer (a SkinFrame) or on the
// picture on screen (SkinDirectPainter); an inactive painter draws nothing.
//
// Colours are given as the skins' colour references, 0x00BBGGRR.
#include <cstdint>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

namespace velmora::gui {

// 0x00BBGGRR -> QColor.
QColor ColorFromRef(std::uint32_t colorRef);

// The two faces the skins use: the main window's "黑体" and the dialogs' "Arial". Neither need be
// installed: each asks for a family list that ends in CJK families, so Chinese texts always find
// their glyphs.
enum class SkinFace { Hei, Arial };

// A font whose cell height (ascent + descent) is cellHeight pixels, as the skins size their texts.
// Weight is on the 100..900 scale (300 light, 400 normal, 700 bold).
QFont SkinFont(SkinFace face, int cellHeight, int weight = 300);

// Copies the part source of image to destination (plain source copy); the part is clipped to the
// image, so pixels outside it are not drawn.
void CopySkinPixels(QPainter& dc, QPoint destination, const QImage& image, const QRect& source);

// Copies the whole picture folder/fileName to (x, y).
void DrawSkinImage(QPainter& dc, const QString& folder, const QString& fileName, int x, int y);

// Copies the rectangle (left, top)-(right, bottom) of the picture at path (right and bottom
// exclusive) to (originX + left, originY + top).
void DrawSkinImagePart(QPainter& dc, const QString& path, int left, int top, int right, int bottom, int originX,
                       int originY);

// Draws one line of text with its top-left corner at (x, y) in the given face, light weight and
// cell height. The background stays transparent: backColorRef has no visible effect; callers
// pass the one their tables list.
void DrawSkinText(QPainter& dc, const QString& text, int x, int y, std::uint32_t backColorRef,
                  std::uint32_t textColorRef, int height, SkinFace face = SkinFace::Hei);

// Fills (left, top)-(right, bottom), right and bottom exclusive, with one colour.
void FillSkinRect(QPainter& dc, int left, int top, int right, int bottom, std::uint32_t colorRef);

}  // namespace velmora::gui
