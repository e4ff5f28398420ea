// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Stop on repeat in the window: watches a run's boards while the check is on and finds the first
// that is an earlier board of the run again, in place or moved across the torus.

#include <cstdint>
#include <optional>

#include <QString>

#include "grids.h"
#include "repeat_watch.h"

namespace zellwerk {

class RepeatStop {
public:
    // A run starts from `grids`, its generation 0; the finding of the last run is forgotten.
    void start(const Grids& grids, bool watching);
    // The run made its next generation. True when, watching, this board repeats an earlier one.
    // Switched on during a run, the watch begins at this board.
    bool repeats(const Grids& grids, bool watching);
    // The run has ended: the watch's memory is given back, the finding kept.
    void end() { m_watch.reset(); }
    // The sentence for the user about the repeat that ended the last run, e.g.
    // "世代 12 から周期 2 で繰り返しています。"; empty when no repeat ended it.
    QString message() const;

private:
    bool look(const Grids& grids, bool watching);

    std::optional<RepeatWatch> m_watch;
    std::int64_t m_generation = 0;   // the run's generation of the board last looked at
    std::int64_t m_watchedFrom = 0;  // the run's generation that is the watch's generation 0
    std::optional<Repeat> m_found;   // generations counted as the run counts them
};

}  // namespace zellwerk
