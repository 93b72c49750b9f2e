/*
 * A Qt widget that draws a Label, which it refers to without owning it.
 */
#pragma once

#include <QWidget>

namespace platform {

class Label;

class LabelWidget final : public QWidget {
 public:
  explicit LabelWidget(const Label& label);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const Label& label_;
};

}  // namespace platform
