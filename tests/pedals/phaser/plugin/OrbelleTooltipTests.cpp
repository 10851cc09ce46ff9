// The phaser face's own help texts, laid out as the tooltip window does.
#include "editor/TooltipLines.h"
#include "pedals/phaser/OrbellePanel.h"

#include <gtest/gtest.h>

TEST (OrbelleTooltips, NoTextWrapsToALoneWord)
{
    for (const auto& tip : OrbellePanel::slidersTooltipString)
        expectNoLoneWordLine (tip);
    for (const auto& tip : OrbellePanel::phaseButtonTooltipString)
        expectNoLoneWordLine (tip);
}
