// One view of the model: its matrices, zoom, grid, the camera it may look through and its
// rectangle in the canvas. The view holds four in one array; camera records in model files name
// a viewport by its position there. The model only reads and writes the camera link, the index
// and the rectangle.
#pragma once

#include <cstdint>

class Camera;

struct Viewport {
    // Modelview matrix, column-major, translation in elements 12 to 14; the Top view to start.
    double ViewMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // The orthographic projection, read back after every re-projection.
    double ProjectionMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    double HalfHeight = 10.0;   // half the visible height in model units
    double GridStep = 1.0;      // 10 to the power floor(log10(HalfHeight / 2))
    float GridColour[3] = {0.2f, 0.2f, 0.2f};
    Camera* ViewCamera = nullptr;  // the camera looked through; none for a free orthographic view
    float TripodScale = 10.0f;  // single-precision copy of HalfHeight
    float NormalSize = 0.2f;
    float NearPlane = -1000.0f;
    float FarPlane = 1000.0f;
    int32_t ViewportIndex = 0;  // position 0 to 3 in the view's array
    int32_t RectX = 0;          // left edge in canvas pixels
    int32_t RectY = 0;          // bottom edge, counted from the bottom of the canvas
    int32_t RectWidth = 0;
    int32_t RectHeight = 0;
    uint8_t ShowGrid = 1;
    uint8_t WorkingPlane = 2;   // axis normal to the working plane: 0 X, 1 Y, 2 Z, 255 none
    uint8_t ShadeMode = 1;      // 0 wireframe, 1 smooth, 2 hidden lines
    uint8_t ShowNormals = 0;
    uint8_t Lighting = 1;
    uint8_t ShowLinks = 0;
};

// The number of viewports the view holds.
constexpr int kViewportCount = 4;
