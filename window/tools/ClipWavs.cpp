// Writes every recipe's clip, by the name the game plays it under, as a WAV
// into a folder: for listening to them and looking at their spectrograms.
//   rampage_clips DIR
#include <filesystem>
#include <iostream>

#include "window/core/ClipSynth.h"
#include "window/core/WavFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: rampage_clips DIR\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (int k = 0; k < render::kClipRecipeCount; ++k) {
        const char* name = render::ClipName(static_cast<render::ClipRecipe>(k));
        const render::Pcm pcm = render::SynthesizeClip(name, 44100);
        const std::string path = (dir / (std::string(name) + ".wav")).string();
        std::string error;
        if (!render::WriteWav(path, pcm.samples, 1, pcm.sampleRate, error)) {
            std::cerr << "rampage_clips: " << error << "\n";
            return 1;
        }
        std::cout << path << " " << static_cast<double>(pcm.samples.size()) / pcm.sampleRate << " s\n";
    }
    return 0;
}
