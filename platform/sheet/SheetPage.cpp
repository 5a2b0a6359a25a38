/*
 * Builds the practice sheet as one HTML string with the drawing as inline SVG. sheetPage hands an
 * SvgPen to drawSheet, and each pen call appends one SVG element to the pen's svg string, which is
 * then placed between the page's head and its print script. The small helpers turn text, numbers,
 * colours and picture bytes into forms that can stand in markup.
 */
#include "platform/sheet/SheetPage.h"

#include <cstdio>

#include "platform/sheet/SheetLayout.h"

namespace sheet_pdf {

namespace {

// Works in one pass over the input, so the "&" of an inserted entity is not escaped again.
// Covering both quote marks makes the result fit for attribute values as well as element text.
std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Turns each three bytes into four digits of six bits. Missing bytes at the end count as zero and
// their digits become "=": the single byte 0x4D gives "TQ==". Empty input gives an empty string.
std::string base64(const std::vector<uint8_t>& bytes) {
    static const char* const kDigits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const unsigned a = bytes[i], b = i + 1 < bytes.size() ? bytes[i + 1] : 0,
                       c = i + 2 < bytes.size() ? bytes[i + 2] : 0;
        const unsigned n = a << 16 | b << 8 | c;
        out += kDigits[n >> 18 & 63];
        out += kDigits[n >> 12 & 63];
        out += i + 1 < bytes.size() ? kDigits[n >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
    }
    return out;
}

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// Adding 0.5 rounds to the nearest step instead of cutting down: 0.16 * 255 = 40.8 becomes 41,
// written 29. Parts must lie within 0 ... 1 to give two hex digits each.
std::string colour(Ink ink) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", static_cast<int>(ink.r * 255 + 0.5),
                  static_cast<int>(ink.g * 255 + 0.5), static_cast<int>(ink.b * 255 + 0.5));
    return buf;
}

std::string pointList(const std::vector<Point>& points) {
    std::string out;
    // The still empty string marks the first point, so the pairs are separated but not preceded by
    // a space: "1.00,2.00 3.00,4.00".
    for (const Point& p : points) out += (out.empty() ? "" : " ") + number(p.x) + "," + number(p.y);
    return out;
}

class SvgPen : public Pen {
public:
    explicit SvgPen(const std::vector<uint8_t>& png) : png_(png) {}

    void line(const std::vector<Point>& points, double width, Ink ink, Dash dash,
              double gap) override {
        // Dashes get butt ends because round caps would lengthen each one by the line's width and
        // shrink the gaps by as much.
        svg += "<polyline fill=\"none\" stroke=\"" + colour(ink) + "\" stroke-width=\"" +
               number(width) + "\" stroke-linejoin=\"round\" stroke-linecap=\"" +
               (dash == Dash::Dashed ? "butt" : "round") + "\"";
        if (dash == Dash::Dashed) svg += " stroke-dasharray=\"3 3\"";
        // A dash of almost no length with round caps shows as a dot as wide as the line. The gap
        // sets the spacing from dot to dot.
        if (dash == Dash::Dotted) svg += " stroke-dasharray=\"0.01 " + number(gap) + "\"";
        svg += " points=\"" + pointList(points) + "\"/>\n";
    }
    void polygon(const std::vector<Point>& points, Ink ink) override {
        svg += "<polygon fill=\"" + colour(ink) + "\" points=\"" + pointList(points) + "\"/>\n";
    }
    void disc(Point c, double r, Ink ink) override {
        svg += "<circle fill=\"" + colour(ink) + "\" cx=\"" + number(c.x) + "\" cy=\"" +
               number(c.y) + "\" r=\"" + number(r) + "\"/>\n";
    }
    void roundedBox(Point p, double side, double r, Ink ink) override {
        svg += "<rect fill=\"" + colour(ink) + "\" x=\"" + number(p.x) + "\" y=\"" + number(p.y) +
               "\" width=\"" + number(side) + "\" height=\"" + number(side) + "\" rx=\"" +
               number(r) + "\"/>\n";
    }
    void text(Point at, double size, bool bold, Ink ink, const std::string& s) override {
        svg += "<text class=\"" + std::string(bold ? "b" : "n") + "\" fill=\"" + colour(ink) +
               "\" x=\"" + number(at.x) + "\" y=\"" + number(at.y) + "\" font-size=\"" +
               number(size) + "\">" + escaped(s) + "</text>\n";
    }
    void picture(Point p, double side) override {
        // Without picture bytes no image element is written, and the card drawn beforehand stays
        // plain.
        if (png_.empty()) return;
        svg += "<image x=\"" + number(p.x) + "\" y=\"" + number(p.y) + "\" width=\"" +
               number(side) + "\" height=\"" + number(side) + "\" href=\"data:image/png;base64," +
               base64(png_) + "\"/>\n";
    }

    // Collects the elements in drawing order; in SVG later elements paint over earlier ones.
    std::string svg;

private:
    // Held by reference, so the bytes must outlive the pen. In sheetPage they belong to the caller
    // and last for the whole call.
    const std::vector<uint8_t>& png_;
};

}  // namespace

std::string sheetPageName(const sheet::Request& request) {
    return "ABC Trail practice sheet " + request.date + ".html";
}

std::string sheetPage(const sheet::Request& request, Paper paper,
                      const std::vector<uint8_t>& avatarPng) {
    const bool letter = paper == Paper::Letter;
    const double w = letter ? kLetterWidth : kA4Width, h = letter ? kLetterHeight : kA4Height;
    SvgPen pen(avatarPng);
    // Has to run before the page is put together below, as it fills pen.svg.
    drawSheet(pen, request, w, h);
    const std::string size = letter ? "letter" : "A4";
    // The viewBox stays in points while CSS gives the real paper size, so the drawing prints at
    // true scale: 612 points are 8.5 inches, and 210 mm are about 595 points.
    const std::string cssW = letter ? "8.5in" : "210mm", cssH = letter ? "11in" : "297mm";
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
           "<title>" +
           escaped("ABC Trail practice sheet " + request.date) +
           "</title>\n<style>\n@page { size: " + size +
           "; margin: 0 }\nhtml, body { margin: 0; padding: 0; background: #fff }\n"
           "svg { display: block; width: " +
           cssW + "; height: " + cssH +
           " }\ntext { font-family: Arial, 'Liberation Sans', sans-serif; font-weight: bold "
           "}\n</style></head>\n<body>\n"
           "<svg id=\"sheet\" xmlns=\"http://www.w3.org/2000/svg\" data-paper=\"" +
           size + "\" viewBox=\"0 0 " + number(w) + " " + number(h) + "\">\n" + pen.svg +
           "</svg>\n<script>window.addEventListener('load', function () { window.print(); });"
           "</script>\n</body></html>\n";
}

}  // namespace sheet_pdf
