// Bounded reads over a model file in memory.
#include "model/zkv_chunks.h"

#include <cstring>

#include <wx/file.h>
#include <wx/log.h>

#include "model/huge_pages.h"

// An out-of-range request yields an empty reader sitting at this reader's end, so every later read
// on it fails instead of touching bytes outside the span. Checking against begin_ as well as end_
// keeps a slice from reaching before its parent.
ZkvReader ZkvReader::Slice(size_t start, size_t end) const {
    ZkvReader r;
    r.data_ = data_;
    if (start < begin_ || start > end || end > end_) {
        r.begin_ = r.pos_ = r.end_ = end_;
        return r;
    }
    r.begin_ = r.pos_ = start;
    r.end_ = end;
    return r;
}

// Fails without moving when fewer than n bytes remain. For example, with 3 bytes left, Skip(4)
// returns false and the position stays put.
bool ZkvReader::Skip(size_t n) {
    if (n > Left()) return false;
    pos_ += n;
    return true;
}

// Rejecting a target behind pos_ means a chunk walk can only go forward. From position 20,
// SeekTo(12) returns false, so a damaged length can never loop the reader.
bool ZkvReader::SeekTo(size_t pos) {
    if (pos < pos_ || pos > end_) return false;
    pos_ = pos;
    return true;
}

// The bounds check comes before any copy, so a failed read leaves both out and the position
// unchanged. A zero-length read copies nothing.
bool ZkvReader::ReadBytes(void* out, size_t n) {
    if (n > Left()) return false;
    if (n > 0) std::memcpy(out, data_ + pos_, n);
    pos_ += n;
    return true;
}

bool ZkvReader::ReadU8(uint8_t& v) { return ReadBytes(&v, 1); }

bool ZkvReader::ReadU16(uint16_t& v) {
    uint8_t b[2];
    if (!ReadBytes(b, 2)) return false;
    // Reads little-endian whatever the host order: the bytes 0x34 then 0x12 give 0x1234.
    v = static_cast<uint16_t>(b[0] | b[1] << 8);
    return true;
}

bool ZkvReader::ReadI16(int16_t& v) {
    uint16_t u;
    if (!ReadU16(u)) return false;
    // The bit pattern is copied unchanged into the signed type, so 0xFFFF reads as -1.
    std::memcpy(&v, &u, 2);
    return true;
}

bool ZkvReader::ReadU32(uint32_t& v) {
    uint8_t b[4];
    if (!ReadBytes(b, 4)) return false;
    v = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
        static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
    return true;
}

bool ZkvReader::ReadI32(int32_t& v) {
    uint32_t u;
    if (!ReadU32(u)) return false;
    std::memcpy(&v, &u, 4);
    return true;
}

bool ZkvReader::ReadF32(float& v) {
    uint32_t u;
    if (!ReadU32(u)) return false;
    std::memcpy(&v, &u, 4);
    return true;
}

bool ZkvReader::ReadF64(double& v) {
    uint32_t lo = 0, hi = 0;
    // All eight bytes are checked up front so that a short field cannot consume the low word and
    // then fail. The two reads below therefore cannot fail, and the low word comes first in the
    // file.
    if (Left() < 8) return false;
    ReadU32(lo);
    ReadU32(hi);
    const uint64_t u = static_cast<uint64_t>(hi) << 32 | lo;
    std::memcpy(&v, &u, 8);
    return true;
}

namespace {

// Looks at the first byte in memory of the value 1; it holds 1 only on a little-endian host.
bool HostIsLittleEndian() {
    const uint16_t one = 1;
    uint8_t low;
    std::memcpy(&low, &one, 1);
    return low == 1;
}

// A table of values: one copy where the host's byte order is the file's.
template <typename T, typename ReadOne>
bool ReadValues(ZkvReader& in, T* out, size_t n, ReadOne readOne) {
    // Dividing instead of multiplying n by sizeof(T) avoids overflow. With 10 bytes left and T
    // double, 10 / 8 is 1, so n = 2 is refused.
    if (n > in.Left() / sizeof(T)) return false;
    // On a little-endian host the file bytes already are the values' layout, so one copy fills the
    // whole table.
    if (HostIsLittleEndian()) return in.ReadBytes(out, n * sizeof(T));
    // These per-value reads cannot fail, because the check above proved that all n fit.
    for (size_t i = 0; i < n; ++i) (in.*readOne)(out[i]);
    return true;
}

}  // namespace

bool ZkvReader::ReadU32s(uint32_t* out, size_t n) { return ReadValues(*this, out, n, &ZkvReader::ReadU32); }
bool ZkvReader::ReadF32s(float* out, size_t n) { return ReadValues(*this, out, n, &ZkvReader::ReadF32); }
bool ZkvReader::ReadF64s(double* out, size_t n) { return ReadValues(*this, out, n, &ZkvReader::ReadF64); }

// Always advances the full 64 bytes, even when the zero byte comes early. A field with no zero
// byte gives a 64-character name.
bool ZkvReader::ReadName(wxString& name) {
    if (Left() < kZkvNameSize) return false;
    const uint8_t* p = data_ + pos_;
    size_t n = 0;
    while (n < kZkvNameSize && p[n] != 0) ++n;
    name = ZkvLatin1(p, n);
    pos_ += kZkvNameSize;
    return true;
}

bool ZkvReader::ReadChunk(ZkvChunk& chunk) {
    const size_t start = pos_;
    uint32_t id = 0, length = 0;
    if (Left() < kZkvFrameSize) return false;
    ReadU32(id);
    ReadU32(length);
    // The length counts the frame itself, so anything under 8 could not advance a chunk loop. end_
    // - start is the room measured from the chunk's first byte. On failure the position returns to
    // the frame's start.
    if (length < kZkvFrameSize || length > end_ - start) {
        pos_ = start;
        return false;
    }
    chunk.id = id;
    chunk.start = start;
    chunk.end = start + length;
    return true;
}

bool ZkvReader::ReadCutChunk(ZkvChunk& chunk) {
    const size_t start = pos_;
    uint32_t id = 0, length = 0;
    if (Left() < kZkvFrameSize) return false;
    ReadU32(id);
    ReadU32(length);
    // Only a too-short length is refused here; an overlong one is clamped on the line that sets
    // chunk.end.
    if (length < kZkvFrameSize) {
        pos_ = start;
        return false;
    }
    chunk.id = id;
    chunk.start = start;
    // With start 100, length 500 and end_ 400, the chunk ends at 400.
    chunk.end = length > end_ - start ? end_ : start + length;
    return true;
}

// A record size of 0 always fits. The division avoids overflowing count * recordSize.
bool ZkvReader::Fits(uint32_t count, size_t recordSize) const {
    if (recordSize == 0) return true;
    return count <= Left() / recordSize;
}

wxString ZkvLatin1(const uint8_t* bytes, size_t n) {
    wxString s;
    s.reserve(n);
    // Each byte becomes the code point of the same value, from 0 to 255.
    for (size_t i = 0; i < n; ++i) s += wxUniChar(static_cast<unsigned>(bytes[i]));
    return s;
}

bool ZkvReadFile(const wxString& path, std::vector<uint8_t>& bytes) {
    wxLogNull quiet;  // a missing file is an answer here, not a log message
    wxFile file;
    if (!wxFile::Exists(path) || !file.Open(path, wxFile::read)) return false;
    const wxFileOffset length = file.Length();
    // No model file comes near this size; refusing it spares reading what cannot be held.
    if (length < 0 || length > kMaxModelFileSize) return false;
    std::vector<uint8_t> data;
    ReserveLarge(data, static_cast<size_t>(length));
    data.resize(static_cast<size_t>(length));
    // A short read returns false before the swap, so the caller's vector stays as it was on every
    // failure.
    if (length > 0 && file.Read(data.data(), data.size()) != static_cast<ssize_t>(data.size()))
        return false;
    bytes.swap(data);
    return true;
}

bool ZkvIsVersion5(const std::vector<uint8_t>& bytes) {
    ZkvReader in(bytes);
    char magic[4];
    float version;
    // The magic is compared as four raw bytes with no terminator. The version must equal 5.0
    // exactly as a float.
    if (!in.ReadBytes(magic, 4) || std::memcmp(magic, "ZKV1", 4) != 0) return false;
    return in.ReadF32(version) && version == 5.0f;
}
