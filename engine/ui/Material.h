#pragma once
// How a UI graphic is drawn: a graphic without a material draws its colours as they are; one with a material is
// drawn by the shader the material names. The back ends know kGreyShader, drawn in grey (the colours' luminance,
// alpha kept); a name they do not know draws as the default.
#include <string>
#include <utility>

namespace engine
{

struct Material
{
    static constexpr const char* kGreyShader = "UI/Default Grey";

    explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}
    std::string shader;

    bool grey() const { return shader == kGreyShader; }
};

} // namespace engine
