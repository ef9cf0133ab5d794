// Bounded little-endian reads over a model file held in memory, and the chunk framing of the
// native format. Every read checks the bytes left first and leaves the position alone when it
// fails, so a damaged file can never make a reader look outside its buffer or walk backwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <wx/string.h>

// Chunk ids of the native model format.
enum : uint32_t {
    kZkvModelChunk = 0x10000,
    kZkvTextureListChunk = 0x11000,
    kZkvObjectChunk = 0x12000,
    kZkvObjectHeaderChunk = 0x12100,
    kZkvPlacementChunk = 0x12200,
    kZkvGeometryChunk = 0x12240,
    kZkvViewChunk = 0x20000,
};

// Bytes before the first top-level chunk: the magic "ZKV1" and the version as a float.
constexpr size_t kZkvFileHeaderSize = 8;
// Size of a chunk frame: the id and the length, which counts the frame itself.
constexpr size_t kZkvFrameSize = 8;
// The fixed bytes of a placement chunk before the nested geometry chunk: opacity, position and
// rotation angles.
constexpr size_t kZkvPlacementFixedSize = 52;
// The fixed name fields of the format.
constexpr size_t kZkvNameSize = 64;

// A chunk found in a buffer: absolute positions of its first byte (its id) and one past its end.
struct ZkvChunk {
    uint32_t id = 0;
    size_t start = 0;
    size_t end = 0;
    size_t BodyStart() const { return start + kZkvFrameSize; }
};

class ZkvReader {
public:
    ZkvReader() = default;
    // Reads the whole buffer from its first byte.
    ZkvReader(const uint8_t* data, size_t size) : data_(data), begin_(0), pos_(0), end_(size) {}
    explicit ZkvReader(const std::vector<uint8_t>& bytes) : ZkvReader(bytes.data(), bytes.size()) {}

    size_t Pos() const { return pos_; }
    size_t End() const { return end_; }
    size_t Left() const { return end_ - pos_; }

    // A reader over [start, end) of the same buffer, which must lie inside this one's span;
    // otherwise an empty reader at this one's end.
    ZkvReader Slice(size_t start, size_t end) const;
    // A reader over the body of a chunk found by this reader.
    ZkvReader Body(const ZkvChunk& chunk) const { return Slice(chunk.BodyStart(), chunk.end); }

    bool Skip(size_t n);
    // Moves forward to an absolute position inside the bound; never backwards.
    bool SeekTo(size_t pos);

    bool ReadBytes(void* out, size_t n);
    bool ReadU8(uint8_t& v);
    bool ReadU16(uint16_t& v);
    bool ReadI16(int16_t& v);
    bool ReadU32(uint32_t& v);
    bool ReadI32(int32_t& v);
    bool ReadF32(float& v);
    bool ReadF64(double& v);
    // n little-endian values at once; nothing is read unless all n fit.
    bool ReadU32s(uint32_t* out, size_t n);
    bool ReadF32s(float* out, size_t n);
    bool ReadF64s(double* out, size_t n);

    // A 64-byte name field: ISO-8859-1, up to the first zero byte or all 64 bytes.
    bool ReadName(wxString& name);

    // Reads a chunk frame at the position. The chunk must be at least a frame long and end
    // inside this reader; the position then lies on the chunk's body.
    bool ReadChunk(ZkvChunk& chunk);
    // As ReadChunk, but a chunk that runs past this reader's end is cut there: the model chunk
    // of a file that was cut short, whose complete objects can still be read.
    bool ReadCutChunk(ZkvChunk& chunk);

    // True when count records of recordSize bytes fit in the bytes left: the check made before
    // anything is allocated for them.
    bool Fits(uint32_t count, size_t recordSize) const;

private:
    const uint8_t* data_ = nullptr;
    size_t begin_ = 0;
    size_t pos_ = 0;
    size_t end_ = 0;
};

// Decodes ISO-8859-1 bytes: each byte is the character of the same code.
wxString ZkvLatin1(const uint8_t* bytes, size_t n);

// Files above this size are refused unread.
constexpr long long kMaxModelFileSize = 1LL << 30;

// Reads a whole file into memory. False when it cannot be opened or read, or is larger than
// kMaxModelFileSize; no message is shown.
bool ZkvReadFile(const wxString& path, std::vector<uint8_t>& bytes);

// Checks the magic "ZKV1" and the version 5.0 at the start of a buffer.
bool ZkvIsVersion5(const std::vector<uint8_t>& bytes);
