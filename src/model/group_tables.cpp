// Whole tables appended at once, as the file readers have them: the records in blocks sized from
// the file's counts, the sorted pools ordered by one sort instead of one insertion per record.
#include "model/group.h"

#include <type_traits>
#include <vector>

#include "model/huge_pages.h"
#include "model/pool_keys.h"
#include "model/side_job.h"

namespace {

// Appends a table of records, kCount components each (as PoolTraits reads them) one record after
// the other; Keep makes each a record of its own numbered by its position in the table.
template <typename Pool, typename F>
auto AddTable(Pool& pool, const std::vector<F>& components, Group::Repeats repeats) {
    using R = std::remove_reference_t<decltype(pool.Item(0))>;
    using Traits = PoolTraits<R>;
    const size_t n = components.size() / Traits::kCount;
    auto make = [&](size_t i) { return Traits::FromComponents(&components[i * Traits::kCount]); };
    std::vector<R*> at;
    ReserveLarge(at, n);
    at.resize(n);
    // Room for every entry only where each becomes a record: shared repeats may be most of a table.
    if (repeats == Group::Repeats::Keep) pool.Reserve(static_cast<size_t>(pool.GetCount()) + n);
    // The lookups land all over the hash table: each asks for a later one's slot in advance.
    constexpr size_t kAhead = 32;
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) pool.Prefetch(make(i + kAhead));
        const R value = make(i);
        if (repeats == Group::Repeats::Share) {
            at[i] = pool.Add(value);
        } else {
            at[i] = pool.AddUnchecked(value);
            at[i]->index = static_cast<int32_t>(i);
        }
    }
    return at;
}

// Below this many records in all, a thread costs more than it saves.
constexpr size_t kRecordsForThreads = 65536;

}  // namespace

std::vector<Vertex*> Group::AddVertexTable(const std::vector<double>& xyz, Repeats repeats) {
    return AddTable(iv, xyz, repeats);
}

std::vector<Normal*> Group::AddNormalTable(const std::vector<float>& xyz, Repeats repeats) {
    return AddTable(normals, xyz, repeats);
}

std::vector<Colour*> Group::AddColourTable(const std::vector<float>& rgb, Repeats repeats) {
    return AddTable(colours, rgb, repeats);
}

std::vector<TexCoord*> Group::AddTexCoordTable(const std::vector<float>& uv, Repeats repeats) {
    return AddTable(texCoords, uv, repeats);
}

void Group::ReserveElements(size_t lineCount, size_t triangleCount, size_t arcCount, size_t textCount) {
    auto more = [](auto& table, size_t n) { table.Reserve(static_cast<size_t>(table.GetCount()) + n); };
    more(lines, lineCount);
    more(lineAttrs, lineCount);
    more(triangles, triangleCount);
    more(triangleAttrs, triangleCount);
    more(arcs, arcCount);
    more(arcAttrs, arcCount);
    more(texts, textCount);
    more(textAttrs, textCount);
}

Line* Group::AppendLine(const Line& line, const LineAttr& attr) {
    Line* added = lines.AddNew(line);
    lineAttrs.Add(attr);
    if (attr.snap != 0) snapLines.Add(added);
    return added;
}

Triangle* Group::AppendTriangle(const Triangle& triangle, const ElemAttr& attr) {
    Triangle* added = triangles.AddNew(triangle);
    triangleAttrs.Add(attr);
    return added;
}

Group::TableRecords Group::AddTables(const std::vector<double>& vertexXyz, const std::vector<float>& colourRgb,
                                     const std::vector<float>& normalXyz, const std::vector<float>& texCoordUv,
                                     Repeats sortedRepeats, Repeats orderedRepeats, size_t lineCount,
                                     size_t triangleCount, size_t arcCount, size_t textCount) {
    TableRecords out;
    const size_t records = vertexXyz.size() / 3 + normalXyz.size() / 3 + texCoordUv.size() / 2;
    if (records < kRecordsForThreads) {
        out.vertices = AddVertexTable(vertexXyz, sortedRepeats);
        out.colours = AddColourTable(colourRgb, orderedRepeats);
        out.normals = AddNormalTable(normalXyz, sortedRepeats);
        out.texCoords = AddTexCoordTable(texCoordUv, orderedRepeats);
        ReserveElements(lineCount, triangleCount, arcCount, textCount);
        return out;
    }
    // The pools and the element tables share nothing, so each may fill on its own; a job's
    // exception reaches here through get(), and every job has ended before this returns.
    auto vertices = Beside([&] { return AddVertexTable(vertexXyz, sortedRepeats); });
    auto normals = Beside([&] { return AddNormalTable(normalXyz, sortedRepeats); });
    auto room = Beside([&] { ReserveElements(lineCount, triangleCount, arcCount, textCount); });
    out.colours = AddColourTable(colourRgb, orderedRepeats);
    out.texCoords = AddTexCoordTable(texCoordUv, orderedRepeats);
    out.vertices = vertices.get();
    out.normals = normals.get();
    room.get();
    return out;
}
