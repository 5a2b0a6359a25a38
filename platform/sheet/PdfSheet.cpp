#include "platform/sheet/PdfSheet.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace sheet_pdf {

namespace {

constexpr double kMargin = 36;
constexpr int kBlocksPerPage = 6;
constexpr const char* kFontFace = "DejaVu Sans";

struct Ink {
    double r, g, b;
};
constexpr Ink kModelInk{0.22, 0.16, 0.36};
constexpr Ink kDotInk{0.42, 0.42, 0.50};
constexpr Ink kLineInk{0.70, 0.74, 0.84};
constexpr Ink kStartInk{0.20, 0.70, 0.32};
constexpr Ink kArrowInk{0.90, 0.30, 0.26};

void ink(cairo_t* cr, Ink c) {
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

void text(cairo_t* cr, double x, double y, double size, bool bold, const std::string& s) {
    cairo_select_font_face(cr, kFontFace, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, s.c_str());
}

// Where a point of a symbol (box of height 1, y up) lands: left edge x0, baseline y0, size s.
struct Place {
    double x0, y0, s;
    double x(const eng::Vec2& p) const { return x0 + p.x * s; }
    double y(const eng::Vec2& p) const { return y0 - p.y * s; }
};

void strokePath(cairo_t* cr, const std::vector<eng::Vec2>& line, const Place& at) {
    for (std::size_t k = 0; k < line.size(); ++k) {
        if (k == 0)
            cairo_move_to(cr, at.x(line[k]), at.y(line[k]));
        else
            cairo_line_to(cr, at.x(line[k]), at.y(line[k]));
    }
}

// Three lines to write on: top, a dashed middle and the baseline, from x0 to x1.
void writingLines(cairo_t* cr, double x0, double x1, double baseline, double height) {
    ink(cr, kLineInk);
    cairo_set_line_width(cr, 0.8);
    for (double y : {baseline, baseline - height}) {
        cairo_move_to(cr, x0, y);
        cairo_line_to(cr, x1, y);
        cairo_stroke(cr);
    }
    const double dash[] = {3, 3};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, x0, baseline - height / 2);
    cairo_line_to(cr, x1, baseline - height / 2);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

// The point `share` of the way along a polyline, and the direction there.
void along(const std::vector<eng::Vec2>& line, double share, eng::Vec2& at, eng::Vec2& dir) {
    double total = 0;
    for (std::size_t k = 1; k < line.size(); ++k)
        total += std::hypot(line[k].x - line[k - 1].x, line[k].y - line[k - 1].y);
    double goal = total * share, walked = 0;
    at = line.front();
    dir = {1, 0};
    for (std::size_t k = 1; k < line.size(); ++k) {
        const double step = std::hypot(line[k].x - line[k - 1].x, line[k].y - line[k - 1].y);
        if (step <= 0) continue;
        dir = {static_cast<float>((line[k].x - line[k - 1].x) / step),
               static_cast<float>((line[k].y - line[k - 1].y) / step)};
        if (walked + step >= goal) {
            const double t = (goal - walked) / step;
            at = {static_cast<float>(line[k - 1].x + t * (line[k].x - line[k - 1].x)),
                  static_cast<float>(line[k - 1].y + t * (line[k].y - line[k - 1].y))};
            return;
        }
        walked += step;
        at = line[k];
    }
}

void model(cairo_t* cr, const sheet::Symbol& symbol, const Place& at) {
    ink(cr, kModelInk);
    cairo_set_line_width(cr, at.s * 0.09);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const auto& line : symbol.strokes) {
        strokePath(cr, line, at);
        cairo_stroke(cr);
    }
    for (std::size_t k = 0; k < symbol.strokes.size(); ++k) {
        const auto& line = symbol.strokes[k];
        if (line.size() < 2) continue;
        // The way of the stroke: an arrow head a third of the way along.
        eng::Vec2 p, d;
        along(line, 0.35, p, d);
        const double px = at.x(p), py = at.y(p), dx = d.x, dy = -d.y, a = at.s * 0.09;
        ink(cr, kArrowInk);
        cairo_move_to(cr, px + dx * a, py + dy * a);
        cairo_line_to(cr, px - dx * a - dy * a, py - dy * a + dx * a);
        cairo_line_to(cr, px - dx * a + dy * a, py - dy * a - dx * a);
        cairo_close_path(cr);
        cairo_fill(cr);
        // Its number beside its start, below the numbers of strokes that start there too.
        int sharing = 0;
        for (std::size_t j = 0; j < k; ++j) {
            const eng::Vec2 other = symbol.strokes[j].front();
            if (std::hypot(other.x - line.front().x, other.y - line.front().y) < 0.15) ++sharing;
        }
        const double sx = at.x(line.front()), sy = at.y(line.front());
        ink(cr, kArrowInk);
        text(cr, sx - at.s * 0.22, sy + at.s * (0.05 + 0.17 * sharing), at.s * 0.14, true,
             std::to_string(k + 1));
    }
    if (!symbol.strokes.empty() && !symbol.strokes.front().empty()) {
        const eng::Vec2 start = symbol.strokes.front().front();
        ink(cr, kStartInk);
        cairo_new_path(cr);  // an arc joins the current point (left by the text) otherwise
        cairo_arc(cr, at.x(start), at.y(start), at.s * 0.065, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void dottedCopy(cairo_t* cr, const sheet::Symbol& symbol, const Place& at) {
    ink(cr, kDotInk);
    cairo_set_line_width(cr, std::max(1.6, at.s * 0.05));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double dash[] = {0.01, at.s * 0.11};
    cairo_set_dash(cr, dash, 2, 0);
    for (const auto& line : symbol.strokes) {
        strokePath(cr, line, at);
        cairo_stroke(cr);
    }
    cairo_set_dash(cr, nullptr, 0, 0);
}

void avatar(cairo_t* cr, const sheet::Request& request, const std::string& assetFolder, double x,
            double y, double side) {
    const eng::Color3B c = request.avatarColour;
    cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
    const double r = side * 0.18;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + side - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + side - r, y + side - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + side - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    cairo_fill(cr);
    // A picture name with a path in it never reaches outside the asset folder.
    if (request.avatarPicture.find('/') != std::string::npos ||
        request.avatarPicture.find("..") != std::string::npos)
        return;
    const std::string file = assetFolder + "/" + request.avatarPicture;
    cairo_surface_t* picture = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS) {
        const int w = cairo_image_surface_get_width(picture);
        const int h = cairo_image_surface_get_height(picture);
        const double scale = side * 0.82 / std::max(1, std::max(w, h));
        cairo_save(cr);
        cairo_translate(cr, x + (side - w * scale) / 2, y + (side - h * scale) / 2);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, picture, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_surface_destroy(picture);
}

void drawPage(cairo_t* cr, const sheet::Request& request, double width, double height,
              const std::string& assetFolder) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    ink(cr, kModelInk);
    text(cr, kMargin, kMargin + 18, 20, true, "Practice sheet");
    text(cr, kMargin, kMargin + 38, 11, false, request.date);
    avatar(cr, request, assetFolder, width - kMargin - 56, kMargin - 6, 56);

    const double top = kMargin + 62, bottom = height - kMargin - 16;
    const double blockH = (bottom - top) / kBlocksPerPage;
    for (std::size_t b = 0; b < request.symbols.size() && b < kBlocksPerPage; ++b) {
        const sheet::Symbol& symbol = request.symbols[b];
        const double y0 = top + b * blockH;
        ink(cr, kModelInk);
        text(cr, kMargin, y0 + 10, 9, true, symbol.text + ": trace, then write");
        const double rowsTop = y0 + 16, rowsH = blockH - 24;
        // The model fills the rows' height on the left.
        const double modelSize = rowsH * 0.8;
        const double modelX = kMargin + 14;
        model(cr, symbol, {modelX, rowsTop + rowsH - rowsH * 0.07, modelSize});
        const double right = modelX + std::max(1.0f, symbol.width) * modelSize + 26;
        const double rowH = rowsH / 2, letter = rowH * 0.78;
        for (int row = 0; row < 2; ++row) {
            const double baseline = rowsTop + rowH * (row + 1) - rowH * 0.1;
            writingLines(cr, right, width - kMargin, baseline, letter);
            if (row == 1) continue;
            const double pitch = std::max(0.5f, symbol.width) * letter + letter * 0.6;
            for (double x = right + letter * 0.3; x + symbol.width * letter < width - kMargin;
                 x += pitch)
                dottedCopy(cr, symbol, {x, baseline, letter});
        }
    }
    ink(cr, kDotInk);
    text(cr, kMargin, height - kMargin + 4, 8, false,
         "Trace the dotted letters from the green dot, then write each one on the empty lines.");
}

cairo_status_t writeToFile(void* closure, const unsigned char* data, unsigned int length) {
    return std::fwrite(data, 1, length, static_cast<std::FILE*>(closure)) == length
               ? CAIRO_STATUS_SUCCESS
               : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

sheet::Result writePdf(const sheet::Request& request, const std::string& path, Paper paper,
                       const std::string& assetFolder) {
    sheet::Result result;
    result.path = path;
    const double width = paper == Paper::Letter ? 612 : 595;
    const double height = paper == Paper::Letter ? 792 : 842;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        result.error = std::string("cannot create ") + path + " (" + std::strerror(errno) + ")";
        return result;
    }
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        ::close(fd);
        ::unlink(path.c_str());
        result.error = "cannot write " + path;
        return result;
    }
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(writeToFile, file, width, height);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, "ABC Trail practice sheet");
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "ABC Trail");
    cairo_t* cr = cairo_create(surface);
    drawPage(cr, request, width, height, assetFolder);
    cairo_show_page(cr);
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    const bool closed = std::fclose(file) == 0;
    if (status != CAIRO_STATUS_SUCCESS || !closed) {
        ::unlink(path.c_str());
        result.error = "writing " + path + " failed (" +
                       (status != CAIRO_STATUS_SUCCESS ? cairo_status_to_string(status)
                                                       : "the disk refused it") +
                       ")";
        return result;
    }
    result.ok = true;
    return result;
}

sheet::Result saveToDocuments(const sheet::Request& request, const std::string& assetFolder) {
    const std::string folder = documentsFolder();
    if (folder.empty()) return {false, "", "no documents folder (HOME is not set)"};
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string stem = folder + "/ABC Trail practice sheet " + request.date;
    for (int n = 1; n <= 99; ++n) {
        const std::string path = stem + (n == 1 ? "" : " " + std::to_string(n)) + ".pdf";
        if (std::filesystem::exists(std::filesystem::symlink_status(path, ec))) continue;
        return writePdf(request, path, paperFromEnvironment(), assetFolder);
    }
    return {false, "", "too many practice sheets of this day in " + folder};
}

}  // namespace sheet_pdf
