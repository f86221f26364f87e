// The post-processing stack on the null backend: effect order and chaining, disabled
// effects, and the copy that stands in for an effect that fails or lacks its shader.

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/render/PostProcessRenderContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/services/CrashReport.h"

namespace {

using namespace engine;
using services::CrashReport;

// What each test effect saw, in the order the effects drew.
struct Trace {
    // The three lists grow together: index i in each belongs to the same draw.
    std::vector<std::string> names;
    // Addresses are kept for comparison alone; the textures may be gone by the time a test looks
    // at them.
    std::vector<const Texture*> sources;
    std::vector<const RenderTexture*> destinations;
};
// Global because AddEffect() takes no arguments through which a renderer could be handed a log.
Trace g_trace;

struct Recorded : PostProcessEffectSettings {
    std::string name;
    std::string shader = "Hidden/BlitCopy";
    bool fail = false;
    bool writeNothing = false;
};

class RecordedRenderer : public PostProcessEffectRenderer<Recorded> {
public:
    void Render(PostProcessRenderContext& context) override {
        // Recorded before the failure and the silent return, so those effects show up in the trace
        // too.
        g_trace.names.push_back(settings().name);
        g_trace.sources.push_back(&context.source);
        g_trace.destinations.push_back(&context.destination);
        if (settings().fail) throw std::runtime_error("effect " + settings().name + " failed");
        if (settings().writeNothing) return;
        context.BlitFullscreenTriangle(context.source, context.destination, context.propertySheets.Get(settings().shader));
    }
};

class PostProcessLayerTest : public rendertest::NullRenderTest {
protected:
    void SetUp() override {
        g_trace = {};
        // Clears reports left by earlier tests, which LinesContaining() would otherwise count.
        CrashReport::ClearForTests();
        camera = rendertest::MakeCamera(Vector3(0, 2, -5), Vector3(0.0f));
        stack = camera->gameObject()->AddComponent<PostProcessLayer>();
    }
    Recorded& Add(const std::string& name) {
        Recorded& r = stack->AddEffect<Recorded, RecordedRenderer>();
        r.name = name;
        return r;
    }
    // Counts matching entries, not occurrences: an entry that holds the text twice adds one.
    int LinesContaining(const std::string& text) const {
        const auto entries = CrashReport::Entries();
        return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                              [&](const CrashReport::Entry& e) { return e.text.find(text) != std::string::npos; }));
    }

    Camera* camera = nullptr;
    PostProcessLayer* stack = nullptr;
};

TEST_F(PostProcessLayerTest, EffectsRunInOrderEachReadingTheLastOnesPicture) {
    Add("first");
    Add("second").enabled = false;
    Add("third");
    Add("fourth");
    runtime.Frame();
    // Fatal on a mismatch, since the checks below index the trace.
    ASSERT_EQ(g_trace.names, (std::vector<std::string>{"first", "third", "fourth"}));
    // Index 1 is "third": the disabled effect is passed over, so it reads straight from what
    // "first" wrote.
    EXPECT_EQ(g_trace.sources[1], g_trace.destinations[0]);
    EXPECT_EQ(g_trace.sources[2], g_trace.destinations[1]);
    // Every intermediate picture is a texture of its own.
    EXPECT_NE(g_trace.destinations[0], g_trace.destinations[1]);
    EXPECT_NE(g_trace.destinations[1], g_trace.destinations[2]);
    EXPECT_NE(g_trace.sources[0], g_trace.destinations[2]);
    // Disabled effects stay in the stack and are counted, though they do not draw.
    EXPECT_EQ(stack->effectCount(), 4);
    // With several effects of one type, the first added is returned.
    EXPECT_EQ(stack->GetSettings<Recorded>()->name, "first");
}

TEST_F(PostProcessLayerTest, WithEveryEffectOffTheStackLeavesThePictureAlone) {
    Add("only").enabled = false;
    RenderTexture source(16, 16), destination(16, 16);
    // Called directly, without the render system, so that writes to the destination can be
    // counted.
    stack->OnRenderImage(source, destination);
    EXPECT_TRUE(g_trace.names.empty());
    EXPECT_EQ(destination.writeCount(), 0u) << "the render system passes the picture on when nothing is written";
}

TEST_F(PostProcessLayerTest, FailingOrSilentEffectIsReplacedByACopyAndReportedOnce) {
    Add("throws").fail = true;
    Add("silent").writeNothing = true;
    Add("last");
    for (int i = 0; i < 5; ++i) {
        g_trace = {};
        // New textures on each pass make the write count start from zero.
        RenderTexture source(16, 16), destination(16, 16);
        stack->OnRenderImage(source, destination);
        ASSERT_EQ(g_trace.names, (std::vector<std::string>{"throws", "silent", "last"})) << "frame " << i;
        // The copies for the first two effects go to intermediate textures, so the destination is
        // written once, by "last".
        EXPECT_EQ(destination.writeCount(), 1u);
    }
    // The effect is still called in all five passes, as the trace shows, but its failure is
    // reported the first time only.
    EXPECT_EQ(LinesContaining("effect throws failed"), 1);
}

TEST_F(PostProcessLayerTest, MissingShaderCopiesThePictureWithOneReport) {
    Add("lost").shader = "Hidden/Test/NoSuchShader";
    for (int i = 0; i < 3; ++i) {
        RenderTexture source(16, 16), destination(16, 16);
        stack->OnRenderImage(source, destination);
        EXPECT_EQ(destination.writeCount(), 1u);
    }
    EXPECT_EQ(LinesContaining("'Hidden/Test/NoSuchShader'"), 1);
    EXPECT_TRUE(stack->propertySheets().Get("Hidden/Test/NoSuchShader").shaderMissing());
}

}  // namespace
