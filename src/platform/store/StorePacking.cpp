/*
 * Deflates texts with zlib and inflates them back. Packing is one call into a buffer sized for the
 * worst case. Unpacking is not told the final length, so it grows the output chunk by chunk and
 * accepts only one complete stream with no bytes after it.
 */
#include "platform/store/StorePacking.h"

#include <zlib.h>

#include <climits>

namespace octo {

std::string PackText(std::string_view text) {
    std::string packed(compressBound(static_cast<uLong>(text.size())), '\0');
    uLongf size = static_cast<uLongf>(packed.size());
    // `size` goes in as the room available and comes back as the bytes written, hence the resize
    // below.
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
                  static_cast<uLong>(text.size()), Z_BEST_SPEED) != Z_OK)
        return {};
    packed.resize(size);
    return packed;
}

bool UnpackText(std::string_view packed, std::string& out) {
    out.clear();
    if (packed.size() > UINT_MAX) return false;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    char chunk[64 * 1024];
    int rc = Z_OK;
    while (rc == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        rc = inflate(&stream, Z_NO_FLUSH);
        if (rc == Z_OK || rc == Z_STREAM_END) out.append(chunk, sizeof chunk - stream.avail_out);
        // Input used up with room left in the chunk means the stream never reached its end; a full
        // chunk may just have more output waiting.
        if (rc == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) rc = Z_DATA_ERROR; // cut short
    }
    inflateEnd(&stream);
    return rc == Z_STREAM_END && stream.avail_in == 0;
}

} // namespace octo
