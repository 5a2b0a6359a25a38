// Pictures are decoded by libpng and libjpeg(-turbo): both check every length and offset in the
// file, and are fuzzed continuously upstream, so a damaged or hostile picture fails cleanly.
#include "engine/runtime/PictureDecoder.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>
#include <png.h>

namespace eng {

namespace {

bool sizeAllowed(long long w, long long h) {
    return w > 0 && h > 0 && w * h <= kMaxPicturePixels;
}

bool decodePng(const std::vector<uint8_t>& data, int& width, int& height,
               std::vector<uint8_t>& rgba) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) return false;
    if (!sizeAllowed(image.width, image.height)) {
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        rgba.clear();
        return false;
    }
    width = int(image.width);
    height = int(image.height);
    return true;
}

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back
// to the decoder with the message dropped.
struct JpegError {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void jpegFail(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

void jpegSilent(j_common_ptr) {}

// A progressive file can hold thousands of tiny scans that take minutes to decode; a real
// picture has a dozen.
constexpr int kMaxScans = 256;

void jpegProgress(j_common_ptr info) {
    if (info->is_decompressor &&
        reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans)
        jpegFail(info);
}

bool decodeJpeg(const std::vector<uint8_t>& data, int& width, int& height,
                std::vector<uint8_t>& rgba) {
    jpeg_decompress_struct info;
    JpegError error;
    jpeg_progress_mgr progress;
    std::vector<uint8_t> row;
    info.err = jpeg_std_error(&error.base);
    error.base.error_exit = jpegFail;
    error.base.output_message = jpegSilent;
    progress.progress_monitor = jpegProgress;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        rgba.clear();
        return false;
    }
    jpeg_create_decompress(&info);
    info.progress = &progress;
    info.mem->max_memory_to_use = 256L * 1024 * 1024;
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK ||
        !sizeAllowed(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const std::size_t w = info.output_width, h = info.output_height;
    if (info.output_components != 3 ||
        !sizeAllowed(static_cast<long long>(w), static_cast<long long>(h))) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    rgba.resize(w * h * 4);
    row.resize(w * 3);
    while (info.output_scanline < info.output_height) {
        const std::size_t y = info.output_scanline;
        JSAMPROW rows[1] = {row.data()};
        if (jpeg_read_scanlines(&info, rows, 1) != 1) break;
        uint8_t* out = rgba.data() + y * w * 4;
        for (std::size_t x = 0; x < w; ++x) {
            out[x * 4 + 0] = row[x * 3 + 0];
            out[x * 4 + 1] = row[x * 3 + 1];
            out[x * 4 + 2] = row[x * 3 + 2];
            out[x * 4 + 3] = 255;
        }
    }
    const bool whole = info.output_scanline == info.output_height;
    if (whole) jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (!whole) {
        rgba.clear();
        return false;
    }
    width = int(w);
    height = int(h);
    return true;
}

}  // namespace

bool decodePicture(const std::vector<uint8_t>& data, int& width, int& height,
                   std::vector<uint8_t>& rgba) {
    rgba.clear();
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (data.size() >= 8 && std::memcmp(data.data(), kPng, 8) == 0)
        return decodePng(data, width, height, rgba);
    if (data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
        return decodeJpeg(data, width, height, rgba);
    return false;
}

}  // namespace eng
