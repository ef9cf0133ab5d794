// Display lists of group triangles.
#include "view/triangle_lists.h"

#include "view/gl_headers.h"

// Deletes each compiled list and drops the Keep mark, so the next paint draws immediately.
void TriangleLists::Clear() {
    for (const auto& entry : Lists) glDeleteLists(entry.second, 1);
    Lists.clear();
    Active = false;
}

void TriangleLists::Draw(const void* owner, int variant, const std::function<void()>& emit) {
    // A display list can be neither compiled nor called inside glBegin/glEnd, so the caller's
    // primitive is closed here and reopened at the end.
    glEnd();
    const auto key = std::make_pair(owner, variant);
    const auto found = Lists.find(key);
    if (found != Lists.end()) {
        glCallList(found->second);
    } else {
        const GLuint list = glGenLists(1);
        // When no list name is available, the triangles are only drawn and nothing is kept, so the
        // next call tries again.
        if (list) glNewList(list, GL_COMPILE_AND_EXECUTE);
        glBegin(GL_TRIANGLES);
        emit();
        glEnd();
        if (list) {
            glEndList();
            Lists.emplace(key, list);
        }
    }
    glBegin(GL_TRIANGLES);
}
