/*
 * Converts between RGBA8 images and PNG files with libpng. Both directions hand libpng a table of
 * row pointers into the image's own pixels, so no second picture buffer is needed. An error inside
 * libpng calls the handler, which stores the message and jumps back to the setjmp of the helper
 * that is running. The helper then returns false, and its caller frees the libpng structs and
 * builds the error text. Each helper needs its own setjmp, because jumping into a function that
 * has already returned is undefined.
 */
#include "engine/render/PngFile.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace engine {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// libpng reports errors through longjmp; the message is kept here first.
struct PngErrorState {
    std::string message;
};

// libpng requires this handler not to return, so it ends in a jump. The text is copied into the
// caller's state first, because that outlives the jump.
void OnPngError(png_structp png, png_const_charp message) {
    auto* state = static_cast<PngErrorState*>(png_get_error_ptr(png));
    if (state) state->message = message ? message : "unknown libpng error";
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// The libpng calls that may jump back on error, kept apart so no local of the caller
// changes between setjmp and a jump.
bool WriteRows(png_structp png, png_infop info, std::FILE* file, const Image& image, png_bytep* rows, int level) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_init_io(png, file);
    png_set_compression_level(png, level);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

// Sets up the conversion to RGBA8 and reads the header; the size comes back in w, h.
bool ReadHeader(png_structp png, png_infop info, std::FILE* file, int& w, int& h) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_init_io(png, file);
    // The caller has already consumed the eight signature bytes; without this libpng would look
    // for them at the current position.
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    const png_byte colorType = png_get_color_type(png, info);
    const png_byte bitDepth = png_get_bit_depth(png, info);
    // Each transform removes one way a file can differ from RGBA8, so rows end up at four bytes
    // per pixel. A 4-bit grey picture without transparency, for example, is widened to 8 bits,
    // gets an alpha byte of 255 and has its grey copied to red, green and blue.
    if (bitDepth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_RGB || colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Must follow the transforms, since it applies them to the row layout that the reads will
    // produce.
    png_read_update_info(png, info);
    w = static_cast<int>(png_get_image_width(png, info));
    h = static_cast<int>(png_get_image_height(png, info));
    return true;
}

bool ReadRows(png_structp png, png_bytep* rows) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    // Handles all passes of an interlaced file too, which is why the table must cover the full
    // height.
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

bool PngFile::Write(const std::string& path, const Image& image, std::string& error, int compressionLevel) {
    if (image.empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        error = "cannot write '" + path + "': the image is empty or its pixel count does not match its size";
        return false;
    }
    const std::string temporary = path + ".tmp";
    FilePtr file(std::fopen(temporary.c_str(), "wb"));
    if (!file) {
        error = "cannot open '" + temporary + "' for writing: " + std::strerror(errno);
        return false;
    }
    PngErrorState state;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, nullptr);
        error = "cannot write '" + path + "': out of memory in libpng";
        return false;
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(image.Pixel(0, y));
    }
    // Out-of-range levels are clamped: 12 becomes 9, and -1 becomes 0 instead of reaching zlib as
    // its default level.
    const int level = compressionLevel < 0 ? 0 : (compressionLevel > 9 ? 9 : compressionLevel);
    bool ok = WriteRows(png, info, file.get(), image, rows.data(), level);
    png_destroy_write_struct(&png, &info);
    // A full disk may only show when the buffered bytes are flushed, so this is checked before the
    // temporary file replaces the target.
    if (ok && (std::fflush(file.get()) != 0 || std::ferror(file.get()))) {
        state.message = std::strerror(errno);
        ok = false;
    }
    // Closed before the remove or rename, which Windows refuses on a file opened this way.
    file.reset();
    if (!ok) {
        std::remove(temporary.c_str());
        error = "cannot write '" + path + "': " + state.message;
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::remove(temporary.c_str());
        error = "cannot write '" + path + "': " + ec.message();
        return false;
    }
    return true;
}

bool PngFile::Read(const std::string& path, Image& image, std::string& error) {
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = "cannot open '" + path + "': " + std::strerror(errno);
        return false;
    }
    png_byte signature[8] = {};
    if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
        error = "'" + path + "' is not a PNG file";
        return false;
    }
    PngErrorState state;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "cannot read '" + path + "': out of memory in libpng";
        return false;
    }
    // Filled apart from `image`, which keeps its old content when reading fails.
    Image result;
    std::vector<png_bytep> rows;
    bool ok = ReadHeader(png, info, file.get(), result.width, result.height);
    if (ok) {
        result.rgba.resize(static_cast<std::size_t>(result.width) * result.height * 4);
        rows.resize(static_cast<std::size_t>(result.height));
        // The pointers stay valid because the pixel buffer is not resized again before reading
        // ends.
        for (int y = 0; y < result.height; ++y) rows[static_cast<std::size_t>(y)] = result.Pixel(0, y);
        ok = ReadRows(png, rows.data());
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        error = "cannot read '" + path + "': " + state.message;
        return false;
    }
    image = std::move(result);
    return true;
}

}  // namespace engine
