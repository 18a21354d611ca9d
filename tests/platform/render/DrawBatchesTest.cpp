// Gathered draw calls give the picture the lists drawn one by one would: every
// list drawn once, whole, and any two that overlap in the order they came.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/render/DrawBatches.h"

namespace octo {
namespace {

struct Point {
    float x, y;
};
struct Vertex {
    Point position;
    // Index of the quad in the input vector. It travels through the batching with the corner, so a
    // drawn triangle can be traced back to its list.
    int list; // which Add it came from
};
// Empty on purpose of the test: only addresses are compared, and elements of an array have
// distinct addresses even when the type has no members.
struct Texture {};

struct Quad {
    int texture;
    float x, y, w, h;
};

struct Call {
    const Texture* texture;
    std::vector<Vertex> triangles; // three per triangle, resolved through the indices
};

// Adds each quad as its own list of four vertices and six indices, then copies what Flush hands
// out. The position in the vector becomes the list number that ExpectSamePicture looks up.
std::vector<Call> Gather(const std::vector<Quad>& quads, const Texture* textures) {
    DrawBatches<Vertex, const Texture> batches;
    batches.Begin(1280, 720);
    for (int i = 0; i < static_cast<int>(quads.size()); ++i) {
        const Quad& q = quads[i];
        const Vertex v[4] = {
            {{q.x, q.y}, i}, {{q.x + q.w, q.y}, i}, {{q.x + q.w, q.y + q.h}, i}, {{q.x, q.y + q.h}, i}};
        // Two triangles sharing the diagonal from corner 0 to corner 2. The corner tables in
        // ExpectSamePicture follow this order, so change them together.
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        batches.Add(&textures[q.texture], v, 4, indices, 6);
    }
    std::vector<Call> calls;
    batches.Flush([&](const Texture* t, const Vertex* v, int, const int* indices, int count) {
        Call call{t, {}};
        // Following the indices here leaves plain corners, so the checks do not depend on how
        // vertices are numbered within a call.
        for (int i = 0; i < count; ++i)
            call.triangles.push_back(v[indices[i]]);
        calls.push_back(call);
    });
    return calls;
}

// Strict comparisons: quads that merely share an edge do not overlap, and a NaN coordinate makes
// the result false.
bool Overlap(const Quad& a, const Quad& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Each list drawn once with its own texture and all six corners; lists that
// overlap (or touch within a pixel) in their first order.
void ExpectSamePicture(const std::vector<Quad>& quads, const Texture* textures,
                       const std::vector<Call>& calls) {
    // Place of each list in the overall drawing order, counted across calls; -1 means not drawn
    // yet.
    std::vector<int> drawnAt(quads.size(), -1);
    int position = 0;
    for (const Call& call : calls)
        for (size_t i = 0; i < call.triangles.size(); i += 6) {
            // The loop steps by six, so the first corner names the list and the loop below proves
            // that the other five belong to it too.
            const int list = call.triangles[i].list;
            ASSERT_EQ(drawnAt[list], -1) << "list " << list << " drawn twice";
            drawnAt[list] = position++;
            EXPECT_EQ(call.texture, &textures[quads[list].texture]) << "list " << list;
            const Quad& q = quads[list];
            const float xs[6] = {q.x, q.x + q.w, q.x + q.w, q.x, q.x + q.w, q.x};
            const float ys[6] = {q.y, q.y, q.y + q.h, q.y, q.y + q.h, q.y + q.h};
            for (int k = 0; k < 6; ++k) {
                EXPECT_EQ(call.triangles[i + k].list, list);
                EXPECT_EQ(call.triangles[i + k].position.x, xs[k]) << "list " << list << " corner " << k;
                EXPECT_EQ(call.triangles[i + k].position.y, ys[k]) << "list " << list << " corner " << k;
            }
        }
    for (size_t a = 0; a < quads.size(); ++a) {
        ASSERT_NE(drawnAt[a], -1) << "list " << a << " not drawn";
        for (size_t b = a + 1; b < quads.size(); ++b) {
            Quad grown = quads[a];
            // One pixel more on every side. A quad from x 20 to 30 becomes 19 to 31, so one
            // starting at 30.5 counts as overlapping and must be drawn later.
            grown.x -= 1, grown.y -= 1, grown.w += 2, grown.h += 2;
            if (Overlap(grown, quads[b])) {
                EXPECT_LT(drawnAt[a], drawnAt[b]) << "lists " << a << " and " << b << " overlap";
            }
        }
    }
}

TEST(DrawBatches, ListsJoinAnEarlierCallOfTheirTextureOnlyPastWhatTheyDoNotOverlap) {
    const Texture textures[3];
    struct Case {
        const char* what;
        std::vector<Quad> quads;
        size_t calls;
    };
    // The expected counts follow from the order. With the three stations, the discs share one call
    // and the rims another, giving 2; where the middle list touches the third, the third cannot
    // join the first, giving 3.
    const Case cases[] = {
        {"one texture in a row", {{0, 0, 0, 10, 10}, {0, 20, 0, 10, 10}, {0, 40, 0, 10, 10}}, 1},
        {"a disc and a rim at each of three stations, apart",
         {{0, 0, 0, 10, 10},
          {1, 0, 0, 10, 10},
          {0, 100, 0, 10, 10},
          {1, 100, 0, 10, 10},
          {0, 200, 0, 10, 10},
          {1, 200, 0, 10, 10}},
         2},
        {"the list between overlaps the later one",
         {{0, 0, 0, 10, 10}, {1, 50, 0, 10, 10}, {0, 55, 5, 10, 10}},
         3},
        {"within a pixel counts as overlapping",
         {{0, 0, 0, 10, 10}, {1, 20, 0, 10, 10}, {0, 30.5f, 0, 10, 10}},
         3},
        {"a list far away passes a whole call",
         {{0, 0, 0, 10, 10}, {1, 0, 0, 1000, 10}, {0, 0, 500, 10, 10}},
         2},
        {"a point that is not a number overlaps everything",
         {{0, 0, 0, 10, 10}, {1, NAN, 0, 10, 10}, {0, 900, 600, 10, 10}},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Call> calls = Gather(c.quads, textures);
        EXPECT_EQ(calls.size(), c.calls);
        // NaN never equals itself, so the corner comparison would fail even for a correct draw;
        // that case checks only the number of calls.
        if (!std::isnan(c.quads[1].x)) ExpectSamePicture(c.quads, textures, calls);
    }
}

TEST(DrawBatches, AFrameOfManySmallPiecesKeepsThePictureInFarFewerCalls) {
    const Texture textures[6];
    // The fixed seed repeats the same quads on each run with a given standard library.
    std::mt19937 random(7);
    // The ranges reach past the 1280 by 720 area given to Begin, so some quads lie partly or
    // wholly outside it.
    std::uniform_real_distribution<float> x(-20, 1300), y(-20, 740), size(2, 40);
    std::uniform_int_distribution<int> texture(0, 5);
    std::vector<Quad> quads;
    for (int i = 0; i < 800; ++i)
        quads.push_back({texture(random), x(random), y(random), size(random), size(random)});
    const std::vector<Call> calls = Gather(quads, textures);
    ExpectSamePicture(quads, textures, calls);
    // For 800 quads this demands fewer than 400 calls.
    EXPECT_LT(calls.size(), quads.size() / 2);
}

} // namespace
} // namespace octo
