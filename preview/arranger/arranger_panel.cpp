#include "preview/arranger/arranger_panel.h"

#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QToolButton>

#include "preview/arranger/arranger_element.h"
#include "preview/drawing/menu_surface.h"

namespace preview {

namespace {

// The background the elements are arranged on.
class ArrangeSurface : public QWidget {
  public:
    ArrangeSurface(const MenuDocument& doc, QWidget* parent) : QWidget(parent), doc_(doc) {
        setObjectName(QStringLiteral("ArrangeSurface"));
        setAccessibleName(QStringLiteral("Menu background"));
        setFixedSize(doc.size);
        // Drawn once in the screen's own format, so that a drag repaints by copying.
        if (!doc.background.image.isNull())
            background_ = doc.background.image.convertToFormat(QImage::Format_RGB32);
    }

  protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        if (!background_.isNull()) {
            p.drawImage(e->rect(), background_, e->rect());
            return;
        }
        PaintMissingBackground(p, rect(), doc_.background);
    }

  private:
    const MenuDocument& doc_;
    QImage background_;
};

}  // namespace

ArrangerPanel::ArrangerPanel(ArrangedMenu& menu, QWidget* parent) : QWidget(parent), menu_(menu) {
    setObjectName(QStringLiteral("Arranger"));
    buildToolBar();
    surface_ = new ArrangeSurface(menu_.document(), this);
    // The text area lies lowest, as the player draws it first; Tab goes
    // from the block to the text area to the corner box.
    for (Element e : {Element::TextArea, Element::Block, Element::CornerBox}) {
        auto* element = new ArrangerElement(menu_, e, surface_);
        connect(element, &ArrangerElement::selected, this, &ArrangerPanel::select);
        connect(element, &ArrangerElement::buttonOpened, this, &ArrangerPanel::buttonOpened);
        elements_.append(element);
    }
    setTabOrder(elements_[1], elements_[0]);
    setTabOrder(elements_[0], elements_[2]);
    const int top = tools_->sizeHint().height();
    tools_->setGeometry(0, 0, std::max(surface_->width(), tools_->sizeHint().width()), top);
    surface_->move(0, top);
    setFixedSize(panelSize());
    connect(&menu_, &ArrangedMenu::changed, this, &ArrangerPanel::follow);
    connect(&menu_.steps(), &QUndoStack::cleanChanged, this,
            [this] { emit statusChanged(status()); });
}

QSize ArrangerPanel::panelSize() const {
    return QSize(std::max(surface_->width(), tools_->sizeHint().width()),
                 surface_->height() + tools_->sizeHint().height());
}

QAction* ArrangerPanel::addAction(const QString& name, const QString& text,
                                  const QList<QKeySequence>& keys) {
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    action->setShortcuts(keys);
    action->setToolTip(
        QStringLiteral("%1 (%2)").arg(text, keys.front().toString(QKeySequence::NativeText)));
    tools_->addAction(action);
    QWidget* button = tools_->widgetForAction(action);
    button->setObjectName(name);
    button->setAccessibleName(text);
    return action;
}

void ArrangerPanel::buildToolBar() {
    tools_ = new QToolBar(this);
    tools_->setObjectName(QStringLiteral("ArrangeToolBar"));
    tools_->setAccessibleName(QStringLiteral("Arranging tools"));
    tools_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QUndoStack& steps = menu_.steps();
    QAction* undo = addAction(QStringLiteral("Undo"), QStringLiteral("Undo"),
                              {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    QAction* redo = addAction(
        QStringLiteral("Redo"), QStringLiteral("Redo"),
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    undo->setEnabled(steps.canUndo());
    redo->setEnabled(steps.canRedo());
    connect(undo, &QAction::triggered, &steps, &QUndoStack::undo);
    connect(redo, &QAction::triggered, &steps, &QUndoStack::redo);
    connect(&steps, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(&steps, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    connect(addAction(QStringLiteral("Save"), QStringLiteral("Save"),
                      {QKeySequence(Qt::CTRL | Qt::Key_S)}),
            &QAction::triggered, this, &ArrangerPanel::save);
    tools_->addSeparator();
    connect(addAction(QStringLiteral("GapDown"), QStringLiteral("Gap -"),
                      {QKeySequence(Qt::Key_Minus)}),
            &QAction::triggered, this, [this] { stepGap(-1); });
    connect(addAction(QStringLiteral("GapUp"), QStringLiteral("Gap +"),
                      {QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal)}),
            &QAction::triggered, this, [this] { stepGap(1); });
    connect(addAction(QStringLiteral("Orientation"), QStringLiteral("Row / column"),
                      {QKeySequence(Qt::Key_O)}),
            &QAction::triggered, this, [this] {
                const model::MenuPlacement& p = menu_.arrangement().placement;
                menu_.change(WithOrientation(p, p.Orientation == 0 ? 1 : 0),
                             QStringLiteral("Change orientation"));
            });
}

void ArrangerPanel::select(Element which) {
    if (anySelected_ && selected_ == which) return;
    selected_ = which;
    anySelected_ = true;
    for (ArrangerElement* e : elements_) e->setSelected(e->element() == which);
    emit statusChanged(status());
}

void ArrangerPanel::stepGap(int by) {
    const model::MenuPlacement& p = menu_.arrangement().placement;
    menu_.change(WithGap(p, p.fit.Gap + by), QStringLiteral("Change gap"));
}

void ArrangerPanel::follow() {
    for (ArrangerElement* e : elements_) e->follow();
    emit statusChanged(status());
}

QString ArrangerPanel::status() const {
    const Arrangement& a = menu_.arrangement();
    QString text = menu_.document().fileName;
    if (menu_.modified()) text += QLatin1Char('*');  // steps not saved yet
    text += QStringLiteral(": ");
    text += anySelected_ ? a.describe(selected_)
                         : QStringLiteral("click an element or press Tab to select one.");
    const QStringList problems = a.problems();
    if (!problems.isEmpty())
        text += QStringLiteral("\nWarning: ") + problems.join(QStringLiteral("; ")) + '.';
    else if (!lastSaved_.isEmpty() && !menu_.modified())
        text += '\n' + lastSaved_;
    return text;
}

void ArrangerPanel::save() {
    const QString failed = menu_.save();
    if (!failed.isEmpty()) {
        QMessageBox box(
            QMessageBox::Critical, windowTitle(),
            QStringLiteral("%1 could not be saved.\n%2").arg(menu_.document().fileName, failed),
            QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("SaveFailed"));
        box.exec();
        return;
    }
    lastSaved_ = QStringLiteral("Saved %1.").arg(menu_.document().fileName);
    emit saved(menu_.document().fileName);
    emit statusChanged(status());
}

}  // namespace preview
