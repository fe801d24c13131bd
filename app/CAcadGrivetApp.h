#pragma once
// The application object: answers the editor's application messages.

#include "rx/rxapp.h"

class CAcadGrivetApp : public AcRxArxApp {
 public:
  CAcadGrivetApp();

  AcRx::AppRetCode OnInitApp(void* appId) override;
  AcRx::AppRetCode OnUnloadApp(void* appId) override;
  AcRx::AppRetCode OnLoadDrawing(void* appId) override;
  AcRx::AppRetCode OnUnloadDrawing(void* appId) override;
  AcRx::AppRetCode OnInvokeFunction(void* appId) override;
  void RegisterServerParts() override;

  bool IsUnlockable() const { return m_bUnlockable; }
  bool IsMultiDocumentAware() const { return m_bMDIAware; }
};

// The one application object of the module.
CAcadGrivetApp& theGrivetApp();
