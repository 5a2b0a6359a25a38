#pragma once
// The last step of a mix that was made with headroom: brings the level back up by `makeup`
// and keeps every sample within `ceiling` (of full scale), so overlapping sounds never clip.
// The gain drops at once to what the loudest sample of a frame allows and recovers
// exponentially over `releaseSeconds`. Works on interleaved 16-bit frames, in place.
#include <cstddef>
#include <cstdint>

namespace eng {

class PeakLimiter {
public:
    PeakLimiter(float makeup, float ceiling, int rate, float releaseSeconds);
    void process(int16_t* samples, std::size_t frames, int channels);
    float gain() const { return gain_; }

private:
    float makeup_;
    float ceiling_;   // in sample units
    float recovery_;  // share of the distance back to 1 regained per frame
    float gain_ = 1.0f;
};

}  // namespace eng
