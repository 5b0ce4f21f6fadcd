import { ArrowLeft } from 'lucide-react';
import { useState } from 'react';
import { OPEN_SOURCE_NOTICES } from 'virtual:open-source-notices';

import { useAppIdentity } from '../useAppIdentity';
import { Modal } from '../../ui/widgets/Modal';
import { AboutSummary } from './AboutSummary';
import { OpenSourceNoticeList } from './OpenSourceNoticeList';

// Which application and version this is, and the licences of what it is built with.
export function AboutDialog({ onClose }: { onClose: () => void }) {
  const { name, version } = useAppIdentity();
  const [licenses, setLicenses] = useState(false);
  return (
    <Modal title={licenses ? 'Licenses' : `About ${name}`} onClose={onClose} wide dismissOnBackdrop>
      {licenses ? (
        <OpenSourceNoticeList appName={name} notices={OPEN_SOURCE_NOTICES} />
      ) : (
        <AboutSummary name={name} version={version} />
      )}
      <div className="mt-4 flex shrink-0 items-center justify-between gap-2">
        {licenses ? (
          <button type="button" className="ui-btn ui-btn-outline" onClick={() => { setLicenses(false); }}>
            <ArrowLeft size={14} />
            Back
          </button>
        ) : (
          <button type="button" className="ui-btn ui-btn-outline" onClick={() => { setLicenses(true); }}>
            Open source licenses
          </button>
        )}
        <button type="button" className="ui-btn ui-btn-solid" onClick={onClose}>
          Close
        </button>
      </div>
    </Modal>
  );
}
