#pragma once
// Gathers a frame's textured triangle lists into as few draw calls as the
// picture allows. A renderer that draws on the CPU pays for every change of
// texture, so a list may join an earlier one of the same texture, moving in
// front of the lists drawn between them, when it overlaps none of those: two
// pieces of art that share no pixel give the same picture in either order,
// and lists that do overlap keep their order. Within a call the triangles are
// drawn in order, as separate calls would draw them.
//
// Overlap is judged by the lists' bounding boxes, found through a grid of
// 64 x 64 cells over the screen that each call marks where its lists lie: a
// call spread over the whole map (every station's disc) still lets a list pass
// it between its pieces, and one far from it is passed at a glance.
//
// `Vertex` needs `position.x` and `position.y` in pixels (SDL_Vertex does);
// textures are only compared.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace octo {

template <class Vertex, class Texture> class DrawBatches {
public:
    // How many calls back a list may move; bounds the cost of a frame of many
    // small pieces that all overlap.
    static constexpr size_t kLookBack = 64;
    static constexpr int kCells = 64;

    // Starts a frame on a screen of this size (pixels).
    void Begin(float width, float height) {
        _used = 0;
        _cellW = std::max(width, 1.0f) / kCells;
        _cellH = std::max(height, 1.0f) / kCells;
    }

    // Adds triangles (`indices` into `vertices`) drawn with `texture`.
    void Add(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount) {
        if (vertexCount <= 0 || indexCount <= 0) return;
        const Box box = BoxOf(vertices, vertexCount);
        const Cells cells = CellsOf(box);
        Batch* into = nullptr;
        for (size_t back = 0; back < std::min(_used, kLookBack); ++back) {
            Batch& b = _batches[_used - 1 - back];
            if (b.texture == texture) {
                into = &b;
                break;
            }
            if (b.Overlaps(cells, box)) break;
        }
        if (!into) {
            if (_used == _batches.size()) _batches.emplace_back();
            into = &_batches[_used++];
            into->Start(texture);
        }
        into->Mark(cells, box);
        const int base = static_cast<int>(into->vertices.size());
        into->vertices.insert(into->vertices.end(), vertices, vertices + vertexCount);
        for (int i = 0; i < indexCount; ++i)
            into->indices.push_back(indices[i] + base);
    }

    // Calls `draw(texture, vertices, vertexCount, indices, indexCount)` for
    // each gathered call in drawing order, then starts afresh.
    template <class Draw> void Flush(Draw&& draw) {
        for (size_t i = 0; i < _used; ++i) {
            const Batch& b = _batches[i];
            draw(b.texture, b.vertices.data(), static_cast<int>(b.vertices.size()), b.indices.data(),
                 static_cast<int>(b.indices.size()));
        }
        _used = 0;
    }

    size_t Pending() const { return _used; }

private:
    // Cell columns x0..x1 and rows y0..y1, inclusive.
    struct Cells {
        int x0, y0, x1, y1;
    };
    struct Box {
        float x0, y0, x1, y1;
        bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    };
    struct Batch {
        Texture* texture = nullptr;
        int y0 = 0, y1 = -1;               // rows holding any cell
        std::array<uint64_t, kCells> rows; // bit x of rows[y]: cell (x, y) covered
        std::vector<Box> boxes;            // of each list
        std::vector<Vertex> vertices;
        std::vector<int> indices;

        void Start(Texture* t) {
            texture = t;
            boxes.clear();
            vertices.clear();
            indices.clear();
            y0 = kCells, y1 = -1;
            rows.fill(0);
        }
        static uint64_t Span(const Cells& c) {
            const uint64_t upTo = c.x1 == kCells - 1 ? ~uint64_t{0} : (uint64_t{1} << (c.x1 + 1)) - 1;
            return upTo & ~((uint64_t{1} << c.x0) - 1);
        }
        bool Overlaps(const Cells& c, const Box& box) const {
            const int from = std::max(c.y0, y0), to = std::min(c.y1, y1);
            const uint64_t span = Span(c);
            bool near = false;
            for (int y = from; y <= to && !near; ++y)
                near = (rows[y] & span) != 0;
            if (!near) return false;
            for (const Box& b : boxes)
                if (b.Overlaps(box)) return true;
            return false;
        }
        void Mark(const Cells& c, const Box& box) {
            boxes.push_back(box);
            const uint64_t span = Span(c);
            for (int y = c.y0; y <= c.y1; ++y)
                rows[y] |= span;
            y0 = std::min(y0, c.y0), y1 = std::max(y1, c.y1);
        }
    };

    // The pixels the triangles may touch lie inside; a list with a point
    // that is not a number is taken to touch everything.
    static Box BoxOf(const Vertex* vertices, int count) {
        float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
        for (int i = 0; i < count; ++i) {
            const float x = vertices[i].position.x, y = vertices[i].position.y;
            if (!std::isfinite(x) || !std::isfinite(y)) return {-HUGE_VALF, -HUGE_VALF, HUGE_VALF, HUGE_VALF};
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
        // A pixel whose centre lies on the box's edge may still be drawn.
        return {x0 - 1, y0 - 1, x1 + 1, y1 + 1};
    }
    Cells CellsOf(const Box& b) const {
        return {Cell(b.x0, _cellW), Cell(b.y0, _cellH), Cell(b.x1, _cellW), Cell(b.y1, _cellH)};
    }
    static int Cell(float v, float size) {
        const float c = v / size;
        if (!(c > 0)) return 0;
        if (c >= kCells - 1) return kCells - 1;
        return static_cast<int>(c);
    }

    // Kept between frames, with their storage; the first _used are this frame's.
    std::vector<Batch> _batches;
    size_t _used = 0;
    float _cellW = 1, _cellH = 1;
};

} // namespace octo
