#pragma once
// The practice sheet's page, drawn through a pen so the desktop's PDF (cairo) and the
// browser's print page (SVG) are one layout: the title, the date and the child's avatar at the
// top; per symbol a block with a heading ("B: trace, then write"), the large model (strokes, a
// green start dot, each stroke numbered with an arrow showing its way), a row of dotted copies
// on writing lines and a row of empty writing lines. Units are PDF points, y down.
#include <string>
#include <vector>

#include "game/parents/PracticeSheet.h"

namespace sheet_pdf {

struct Ink {
    double r, g, b;  // 0 ... 1
};

struct Point {
    double x, y;
};

class Pen {
public:
    enum class Dash { Solid, Dashed, Dotted };
    virtual ~Pen() = default;
    // A polyline; Dotted puts round dots `gap` apart, Dashed draws 3 on, 3 off.
    virtual void line(const std::vector<Point>& points, double width, Ink ink, Dash dash,
                      double gap = 0) = 0;
    virtual void polygon(const std::vector<Point>& points, Ink ink) = 0;
    virtual void disc(Point centre, double radius, Ink ink) = 0;
    virtual void roundedBox(Point topLeft, double side, double radius, Ink ink) = 0;
    // The text's left end on its baseline.
    virtual void text(Point at, double size, bool bold, Ink ink, const std::string& s) = 0;
    // The child's avatar picture, fitted into the square (nothing when there is none).
    virtual void picture(Point topLeft, double side) = 0;
};

constexpr double kA4Width = 595, kA4Height = 842;
constexpr double kLetterWidth = 612, kLetterHeight = 792;

void drawSheet(Pen& pen, const sheet::Request& request, double width, double height);

}  // namespace sheet_pdf
