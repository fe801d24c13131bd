#pragma once
// The command object of the template and style commands: one per command call.

class CAcadFunc {
 public:
  CAcadFunc();
  virtual ~CAcadFunc();
  CAcadFunc(const CAcadFunc&) = delete;
  CAcadFunc& operator=(const CAcadFunc&) = delete;

  bool SaveTableAsTemplate();
  bool OpenTemplateAsTable();
  bool ApplyTableStyle();
};
