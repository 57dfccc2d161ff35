#include "catalogue/HaveMode.h"

#include "catalogue/CatalogueFind.h"
#include "catalogue/CatalogueRows.h"
#include "catalogue/FindBar.h"
#include "catalogue/HavePanel.h"
#include "catalogue/HaveRanking.h"
#include "plan/Staples.h"
#include "shell/ApplicationPort.h"
#include "shell/VocabularyPort.h"

#include <QHash>
#include <memory>

HaveMode::HaveMode(CatalogueFind* find)
    : QObject(find)
    , m_find(find)
    , m_panel(new HavePanel(find->bar()))
{
    m_mode = find->bar()->addMode(QStringLiteral("Have"), m_panel);
    connect(find, &CatalogueFind::rowsWanted, this, &HaveMode::showRanked);
    connect(find->bar(), &FindBar::modeChanged, this, &HaveMode::modeChosen);
    connect(m_panel, &HavePanel::haveChanged, find, &CatalogueFind::refilter);
    // The index tells that it is current after the rows found with it are shown.
    connect(find, &CatalogueFind::indexUpdated, this, &HaveMode::showStatus);
    modeChosen(find->bar()->mode());
}

void HaveMode::modeChosen(int mode)
{
    // The bar keeps the height of the mode shown, not of the tallest.
    const bool chosen = mode == m_mode;
    m_panel->setChosen(chosen);
    if (!chosen)
        return;
    // The vocabulary as it is now (the user may have added names), and the list as its file is.
    if (ApplicationPort* application = ApplicationPort::instance()) {
        VocabularyPort& vocabulary = application->vocabulary();
        m_panel->setIngredientNames(vocabulary.builtInIngredients() + vocabulary.userIngredients());
    }
    if (m_panel->reload())
        m_find->refilter();
}

void HaveMode::showStatus()
{
    m_panel->setStatus(m_find->isIndexCurrent() ? QStringLiteral("%1 ready to cook").arg(m_ready)
                                                : QStringLiteral("Reading the menu items..."));
}

void HaveMode::showRanked(int mode)
{
    if (mode != m_mode)
        return;
    // The list as its file is now: another program may have changed it (the find's watch of the
    // data folder brings the list here then).
    m_panel->reload();
    const CatalogueIndex& index = m_find->index();
    const QStringList& rows = index.rows();
    Staples staples;
    const QSet<QString> stapleKeys
        = staples.load() == TaggedLinesFile::ReadStatus::Ok ? staples.keys() : QSet<QString>();
    const HaveRanking ranking(m_panel->entries(), stapleKeys);

    QVector<int> itemRows;
    auto assessments = std::make_shared<QVector<HaveRanking::Assessment>>();
    for (int row = 0; row < rows.size(); ++row) {
        if (CatalogueRows::isCategoryRow(rows.at(row)))
            continue;
        itemRows.append(row);
        const ItemTexts* texts = index.itemTexts(rows.at(row));
        assessments->append(texts && texts->itemRead ? ranking.assess(texts->item) : HaveRanking::noFile());
    }
    const QVector<int> order = HaveRanking::rank(*assessments);
    QVector<int> shown;
    shown.reserve(order.size());
    auto assessmentOf = std::make_shared<QHash<int, int>>();
    int ready = 0;
    for (const int i : order) {
        shown.append(itemRows.at(i));
        assessmentOf->insert(itemRows.at(i), i);
        if (assessments->at(i).hasFile && assessments->at(i).missing.isEmpty())
            ++ready;
    }
    m_ready = ready;
    showStatus();
    m_find->showRows(shown, int(shown.size()), [assessments, assessmentOf](int sourceRow) {
        const auto found = assessmentOf->constFind(sourceRow);
        return found == assessmentOf->cend() ? QString()
                                             : HaveRanking::toolTip(assessments->at(found.value()));
    });
}
