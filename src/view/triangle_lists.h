// Triangles of groups compiled into GL display lists and replayed while the model stays as it
// was: a paint that follows only a change of the view (cursor, zoom, pan, rotation, resize)
// sends no vertex of a still model again.
#pragma once

#include <functional>
#include <map>
#include <utility>

class TriangleLists {
public:
    // Forgets every list; the caller has the GL context current. The paint right after a change
    // draws immediately: compiling costs more than one drawing, so lists are made only once a
    // second paint finds the model unchanged.
    void Clear();
    // A paint that finds the model as the last one left it.
    void Keep() { Active = true; }
    bool IsActive() const { return Active; }
    // Called inside an open GL_TRIANGLES, as the triangle routines are: replays the list kept
    // for (owner, variant), or compiles it from emit, which sends triangles inside an open
    // GL_TRIANGLES, and draws it at the same time. The caller's primitive stays open.
    void Draw(const void* owner, int variant, const std::function<void()>& emit);
    int Count() const { return static_cast<int>(Lists.size()); }

private:
    std::map<std::pair<const void*, int>, unsigned> Lists;
    bool Active = false;
};
