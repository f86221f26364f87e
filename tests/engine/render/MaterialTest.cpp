// Materials, shaders and the renderer's material slots.

#include "RenderTestSupport.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace {

using namespace engine;
using rendertest::NullRenderTest;

// A property counts as present when the shader declares it or the material has set it. Reading a
// float that is neither gives 0 instead of an error.
TEST(MaterialProperties, ReadShaderDefaultsUntilSet) {
    Material m("Standard");
    EXPECT_FALSE(m.shaderMissing());
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_EQ(m.GetColor("_Color"), Color(1.0f));  // the shader's default
    EXPECT_FALSE(m.HasProperty("_enabled"));
    EXPECT_EQ(m.GetFloat("_enabled"), 0.0f);

    m.SetFloat("_enabled", 1.0f);
    m.SetColor("_Color", Color(0.2f, 0.4f, 0.6f, 1.0f));
    m.SetVector("_Curvature", Vector4(5, 4, 0, 0));
    EXPECT_TRUE(m.HasProperty("_enabled"));
    EXPECT_EQ(m.GetFloat("_enabled"), 1.0f);
    EXPECT_EQ(m.color(), Color(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(m.GetVector("_Curvature"), Vector4(5, 4, 0, 0));
    m.SetFloat("_enabled", 0.25f);  // overwrites, never duplicates
    EXPECT_EQ(m.GetFloat("_enabled"), 0.25f);
    // Four calls set three names, and defaults that were merely read are not stored.
    EXPECT_EQ(m.values().size(), 3u);
}

// The copy takes over the values but points to the same shader object.
TEST(MaterialProperties, CopiesAreIndependent) {
    Material original("Unlit/Color");
    original.SetFloat("_Blend", 0.5f);
    Material copy(original);
    copy.SetFloat("_Blend", 0.9f);
    EXPECT_EQ(original.GetFloat("_Blend"), 0.5f);
    EXPECT_EQ(copy.GetFloat("_Blend"), 0.9f);
    EXPECT_EQ(copy.shader(), original.shader());
}

TEST(MaterialProperties, TexturesAreKeptAliveWhenShared) {
    Material m("Unlit/Texture");
    auto texture = std::make_shared<Texture2D>(2, 2);
    std::weak_ptr<Texture2D> watch = texture;
    m.SetMainTexture(texture);
    // Drops the test's own reference. The weak pointer does not keep the texture alive, so it can
    // now live only through the material.
    texture.reset();
    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(m.mainTexture(), watch.lock().get());
    // The cast selects the overload for a plain pointer. Setting null must also release the
    // reference the material held, which the expired weak pointer proves.
    m.SetTexture("_MainTex", static_cast<Texture*>(nullptr));
    EXPECT_TRUE(watch.expired());
}

TEST(MaterialQueues, TransparencyFollowsTheQueue) {
    EXPECT_FALSE(Material("Standard").isTransparent());
    EXPECT_TRUE(Material("Transparent").isTransparent());
    EXPECT_TRUE(Material("Particles").isTransparent());
    Material m("Standard");
    // The material's own queue overrides the one from its shader, so a Standard material can
    // become transparent. The transparent queue is 3000, which gives 3010 here.
    m.SetRenderQueue(RenderQueue::Transparent + 10);
    EXPECT_TRUE(m.isTransparent());
    EXPECT_EQ(m.renderQueue(), 3010);
}

TEST(ShaderRegistry, FindsBuiltinsAndFallsBackForUnknownNames) {
    for (const char* name : {"Standard", "Unlit/Color", "Unlit/Texture", "Transparent", "Particles", "UI",
                             "Hidden/BlitCopy", "Hidden/Grayscale"}) {
        EXPECT_NE(Shader::Find(name), nullptr) << name;
    }
    EXPECT_EQ(Shader::Find("No/Such"), nullptr);
    // Find returns null for an unknown name, but a material still gets a usable shader: it falls
    // back to Standard and remembers that the one it asked for was missing.
    Material m("No/Such");
    EXPECT_TRUE(m.shaderMissing());
    EXPECT_EQ(m.shader(), Shader::Find("Standard"));
}

// Registering a known name updates the existing shader object, so pointers held by materials stay
// valid. The higher version number is how a holder can notice the change.
TEST(ShaderRegistry, RegisteringAgainReplacesInPlace) {
    ShaderDesc desc;
    desc.name = "Test/Replaceable";
    desc.kind = ShaderKind::ImageEffect;
    desc.properties = {ShaderProperty{"_Amount", ShaderPropertyType::Float, Vector4(0.3f, 0, 0, 0), "white"}};
    desc.tags = {{"RenderType", "Opaque"}};
    Shader* first = Shader::Register(desc);
    // Copied before the second registration, because `first` and `second` turn out to be the same
    // object.
    const auto version = first->version();
    Material m(first);
    EXPECT_FLOAT_EQ(m.GetFloat("_Amount"), 0.3f);
    desc.properties.front().defaultValue.x = 0.7f;
    Shader* second = Shader::Register(desc);
    EXPECT_EQ(first, second);
    EXPECT_GT(second->version(), version);
    // The material never set _Amount itself, so it reads the shader's current default and follows
    // it from 0.3 to 0.7.
    EXPECT_FLOAT_EQ(m.GetFloat("_Amount"), 0.7f);
    EXPECT_EQ(second->GetTag("RenderType"), "Opaque");
    EXPECT_EQ(second->GetTag("Queue"), "");
    EXPECT_EQ(second->passCount(), 1);  // a pass is always there
}

using RendererMaterials = NullRenderTest;

TEST_F(RendererMaterials, MaterialCopiesOnFirstUseAndSlotsKeepTheirOrder) {
    auto shared = std::make_shared<Material>("Standard");
    MeshRenderer* a = rendertest::MakeBox(Vector3(0.0f), shared, "A");
    MeshRenderer* b = rendertest::MakeBox(Vector3(0.0f), shared, "B");
    // The first call gives this renderer a private copy of the shared material. Changing it must
    // leave both the shared material and box B, which still uses that material, at their default
    // white.
    Material* own = a->material();
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(a->material(), own);  // the same copy afterwards
    own->SetColor(Color(1, 0, 0, 1));
    EXPECT_EQ(b->sharedMaterial()->color(), Color(1.0f));
    EXPECT_EQ(shared->color(), Color(1.0f));

    auto red = std::make_shared<Material>("Unlit/Color");
    auto green = std::make_shared<Material>("Unlit/Color");
    auto blue = std::make_shared<Material>("Unlit/Color");
    b->SetMaterials({red, green, blue});
    auto list = b->materials();
    // Rotating the reversed range by one turns {red, green, blue} into {blue, red, green}.
    std::rotate(list.rbegin(), list.rbegin() + 1, list.rend());  // the last becomes the first
    b->SetMaterials(list);
    ASSERT_EQ(b->sharedMaterials().size(), 3u);
    // Compares pointers, not colours: the slots must hold the very materials that were passed in,
    // so reading the list and setting it again made no copies.
    EXPECT_EQ(b->sharedMaterials()[0], blue);
    EXPECT_EQ(b->sharedMaterials()[1], red);
    EXPECT_EQ(b->sharedMaterial(), blue.get());
}

}  // namespace
