// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file chooser's list in Japanese whatever the system's locale: Qt's file list takes sizes,
// dates and the folder type from the system locale and from texts its Japanese catalogue lacks.

#include <QIdentityProxyModel>

namespace zellwerk {

class JapaneseFileList : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

}  // namespace zellwerk
