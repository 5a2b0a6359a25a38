/*
 * Applies one gain to all channels of a frame, which keeps their balance. The gain carries over
 * between calls, so consecutive buffers of a stream rely on going through one object in order.
 * Recovery comes before the peak check, so the check has the last word on each frame.
 */
#include "engine/services/PeakLimiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace eng {

PeakLimiter::PeakLimiter(float makeup, float ceiling, int rate, float releaseSeconds)
    : makeup_(makeup),
      ceiling_(std::clamp(ceiling, 0.0f, 1.0f) * 32767.0f),
      recovery_(1.0f - std::exp(-1.0f / (std::max(1, rate) * std::max(1e-3f, releaseSeconds)))) {}

void PeakLimiter::process(int16_t* samples, std::size_t frames, int channels) {
    if (!samples || channels <= 0) return;
    for (std::size_t f = 0; f < frames; ++f) {
        int16_t* frame = samples + f * static_cast<std::size_t>(channels);
        float peak = 0;
        for (int c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(float(frame[c])));
        gain_ += (1.0f - gain_) * recovery_;
        const float loud = peak * makeup_ * gain_;
        // The peak is above zero here, as silence never exceeds the ceiling.
        if (loud > ceiling_) gain_ = ceiling_ / (peak * makeup_);
        const float g = makeup_ * gain_;
        for (int c = 0; c < channels; ++c)
            frame[c] =
                static_cast<int16_t>(std::lround(std::clamp(frame[c] * g, -ceiling_, ceiling_)));
    }
}

}  // namespace eng
