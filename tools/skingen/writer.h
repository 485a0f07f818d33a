#pragma once
// Writes the generated files under one root folder. Skin names are matched without regard to
// case by the program, so two names of one folder that differ only in case would name one file:
// the writer refuses the second.
#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QString>
#include <QStringList>

namespace skingen {

class Writer {
 public:
  explicit Writer(QString root);

  // Saves image as PNG at folder/name (folder relative to the root, "" for the root itself).
  void Picture(const QString& folder, const QString& name, const QImage& image);
  // Writes raw bytes atomically (temporary file, then rename).
  void Bytes(const QString& folder, const QString& name, const QByteArray& bytes);

  bool ok() const { return errors_.isEmpty(); }
  const QStringList& errors() const { return errors_; }
  int written() const { return written_; }

 private:
  QString Claim(const QString& folder, const QString& name);

  QString root_;
  QHash<QString, QSet<QString>> names_;  // folder -> case-folded names
  QStringList errors_;
  int written_ = 0;
};

}  // namespace skingen
