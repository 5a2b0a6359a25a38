/*
 * Writes a practice sheet as a one-page PDF through cairo. saveToDocuments picks a free file name
 * and calls writePdf, which creates the file, puts a cairo stream surface on it and hands
 * drawSheet a CairoPen that turns strokes, shapes, text and the picture into cairo calls. Cairo
 * remembers an error in its context or surface and ignores later drawing, so the pen's drawing
 * calls report nothing and writePdf reads the status at the end. The surface must be finished
 * before the file is closed, because cairo may still write until then.
 */
#include "platform/sheet/PdfSheet.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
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

constexpr const char* kFallbackFontFace = "Sans";
constexpr const char* kFontFile = "Arial Bold.ttf";

// The game's own font, read with FreeType (so the sheet looks the same on every machine);
// null when it cannot be read. The face is freed with the cairo font face that holds it.
cairo_font_face_t* gameFont(const std::string& assetFolder) {
    static FT_Library library = nullptr;  // kept for the life of the process
    // A failed start leaves the pointer null, so the next call tries again.
    if (!library && FT_Init_FreeType(&library) != 0) library = nullptr;
    if (!library) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library, (assetFolder + "/" + kFontFile).c_str(), 0, &face) != 0)
        return nullptr;
    cairo_font_face_t* font = cairo_ft_font_face_create_for_ft_face(face, 0);
    static const cairo_user_data_key_t key{};
    // Cairo does not free a FreeType face it was given, and may hold the font face longer than the
    // caller does. Tying FT_Done_Face to the font face's own end keeps the glyphs readable until
    // cairo lets go of its last reference.
    if (cairo_font_face_set_user_data(font, &key, face, [](void* f) {
            FT_Done_Face(static_cast<FT_Face>(f));
        }) != CAIRO_STATUS_SUCCESS) {
        // The callback was not attached, so both must be freed by hand, the cairo font first
        // because it uses the face.
        cairo_font_face_destroy(font);
        FT_Done_Face(face);
        return nullptr;
    }
    return font;
}

// Borrows the context and the font, which must outlive the pen. Each shape sets its own colour and
// starts a new path, so nothing carries over from the call before.
class CairoPen : public Pen {
public:
    CairoPen(cairo_t* cr, const std::string& picturePath, cairo_font_face_t* font)
        : cr_(cr), picturePath_(picturePath), font_(font) {}

    void line(const std::vector<Point>& points, double width, Ink ink, Dash dash,
              double gap) override {
        if (points.empty()) return;
        source(ink);
        cairo_set_line_width(cr_, width);
        // Flat ends keep dashes 3 long with gaps of 3; round caps would lengthen each dash by the
        // line width and eat into the gaps.
        cairo_set_line_cap(cr_, dash == Dash::Dashed ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
        const double dashed[] = {3, 3};
        // A dash of almost no length with round caps comes out as a dot as wide as the line,
        // repeated about every `gap` units. Only dotted lines read `gap`.
        const double dotted[] = {0.01, gap};
        if (dash == Dash::Dashed) cairo_set_dash(cr_, dashed, 2, 0);
        if (dash == Dash::Dotted) cairo_set_dash(cr_, dotted, 2, 0);
        path(points);
        cairo_stroke(cr_);
        // The dash pattern stays in the context, and solid lines set none, so it is cleared here.
        cairo_set_dash(cr_, nullptr, 0, 0);
    }
    void polygon(const std::vector<Point>& points, Ink ink) override {
        source(ink);
        path(points);
        cairo_close_path(cr_);
        cairo_fill(cr_);
    }
    void disc(Point centre, double radius, Ink ink) override {
        source(ink);
        cairo_new_path(cr_);
        cairo_arc(cr_, centre.x, centre.y, radius, 0, 2 * M_PI);
        cairo_fill(cr_);
    }
    // `p` is the top left corner, as cairo's y grows downwards. The four quarter circles run
    // clockwise from the top right, and cairo_arc joins each to the last with a straight line,
    // which draws the sides. `r` should be at most half of `side`, or the corners overlap.
    void roundedBox(Point p, double side, double r, Ink ink) override {
        source(ink);
        cairo_new_path(cr_);
        cairo_arc(cr_, p.x + side - r, p.y + r, r, -M_PI / 2, 0);
        cairo_arc(cr_, p.x + side - r, p.y + side - r, r, 0, M_PI / 2);
        cairo_arc(cr_, p.x + r, p.y + side - r, r, M_PI / 2, M_PI);
        cairo_arc(cr_, p.x + r, p.y + r, r, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr_);
        cairo_fill(cr_);
    }
    void text(Point at, double size, bool bold, Ink ink, const std::string& s) override {
        source(ink);
        // The game's font is bold throughout; the fallback follows the weight asked for.
        if (font_)
            cairo_set_font_face(cr_, font_);
        else
            cairo_select_font_face(cr_, kFallbackFontFace, CAIRO_FONT_SLANT_NORMAL,
                                   bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr_, size);
        cairo_new_path(cr_);
        // The point is the left end of the text's baseline, not its top corner.
        cairo_move_to(cr_, at.x, at.y);
        cairo_show_text(cr_, s.c_str());
        cairo_new_path(cr_);
    }
    void picture(Point p, double side) override {
        if (picturePath_.empty()) return;
        cairo_surface_t* picture = cairo_image_surface_create_from_png(picturePath_.c_str());
        // Cairo returns an error surface, not null, for a file it cannot read. The sheet then goes
        // without the picture, and the surface is still destroyed below.
        if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS) {
            const int w = cairo_image_surface_get_width(picture);
            const int h = cairo_image_surface_get_height(picture);
            // The longer side fills the box and the shorter is centred: a 200x100 picture in a box
            // of 50 gets scale 0.25 and is drawn 50x25, moved down 12.5.
            const double scale = side / std::max(1, std::max(w, h));
            // Keeps the move, the scale and the picture source from reaching later drawing.
            cairo_save(cr_);
            cairo_translate(cr_, p.x + (side - w * scale) / 2, p.y + (side - h * scale) / 2);
            cairo_scale(cr_, scale, scale);
            cairo_set_source_surface(cr_, picture, 0, 0);
            cairo_paint(cr_);
            cairo_restore(cr_);
        }
        cairo_surface_destroy(picture);
    }

private:
    void source(Ink ink) { cairo_set_source_rgb(cr_, ink.r, ink.g, ink.b); }
    void path(const std::vector<Point>& points) {
        cairo_new_path(cr_);
        for (std::size_t k = 0; k < points.size(); ++k) {
            if (k == 0)
                cairo_move_to(cr_, points[k].x, points[k].y);
            else
                cairo_line_to(cr_, points[k].x, points[k].y);
        }
    }
    cairo_t* cr_;
    std::string picturePath_;
    cairo_font_face_t* font_;
};

// The avatar's file in the asset folder; empty for a name that would reach outside it.
std::string picturePath(const sheet::Request& request, const std::string& assetFolder) {
    const std::string& name = request.avatarPicture;
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        return {};
    return assetFolder + "/" + name;
}

// A short write becomes a cairo error that stays on the surface, where writePdf finds it after
// finishing.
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
    const double width = paper == Paper::Letter ? kLetterWidth : kA4Width;
    const double height = paper == Paper::Letter ? kLetterHeight : kA4Height;
    // O_EXCL makes an existing file or link an error instead of overwriting it, so the unlinks on
    // failure below are for a file this call made.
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
    // A PDF page starts with nothing on it, so white is painted under the drawing.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // Null is allowed here: text() then uses the fallback face.
    cairo_font_face_t* font = gameFont(assetFolder);
    CairoPen pen(cr, picturePath(request, assetFolder), font);
    drawSheet(pen, request, width, height);
    cairo_show_page(cr);
    // Drawing errors live in the context, so they are read before it is destroyed.
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    // Finishing sends the rest of the PDF through writeToFile, so `file` must still be open, and
    // the surface's status means success only after it.
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (font) cairo_font_face_destroy(font);
    // fclose writes out what stdio still buffers, so a full disk may show only here. It runs
    // whatever the status, so the file is closed on failure too.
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
    // The error is not looked at: if the folder could not be made, writePdf fails to create the
    // file and says why.
    std::filesystem::create_directories(folder, ec);
    const std::string stem = folder + "/ABC Trail practice sheet " + request.date;
    for (int n = 1; n <= 99; ++n) {
        // The first sheet of a date has no number, the next ends in " 2", and so on up to " 99".
        const std::string path = stem + (n == 1 ? "" : " " + std::to_string(n)) + ".pdf";
        // symlink_status looks at the link itself, so a link to nothing counts as taken; writePdf
        // would refuse that name as well.
        if (std::filesystem::exists(std::filesystem::symlink_status(path, ec))) continue;
        return writePdf(request, path, paperFromEnvironment(), assetFolder);
    }
    return {false, "", "too many practice sheets of this day in " + folder};
}

}  // namespace sheet_pdf
